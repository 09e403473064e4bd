// library/base/tests/notes_dialog_test.cpp
#include "library/base/dialogs/notes_dialog.h"

#include "library/base/modules/goods_notes.h"
#include "library/base/tests/modal_dialog_driver.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

void select(QPlainTextEdit* memo, int start, int length) {
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

class NotesWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        notes_ = std::make_unique<TORXNotatkiTowaru>(db(), [this] { return id_; });
    }
    // The notes of an item with this id; -1 a new item.
    TORXNotatkiTowaru& notes(int id) {
        id_ = id;
        return *notes_;
    }
    int notesCount() { return scalar("select count(*) from Notatki").toInt(); }
    int changes() { return scalar("select count(*) from Zmiana where Akcja = 206").toInt(); }

    TemporaryConfigFolders config;
    int id_ = 1234;
    std::unique_ptr<TORXNotatkiTowaru> notes_;
};

TEST_F(NotesWindow, ViewOnlyShowsTheRecordsNotesAndChangesNothing) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values (1234, 0, 'Trzymać w chłodzie', 0)");
    QString text = "what the card showed";
    WhenShown<TFmORXNotatkiTxt>([](TFmORXNotatkiTxt& w) {
        EXPECT_EQ(w.windowTitle(), "Notatki TowId:[1234]");
        EXPECT_EQ(w.NotatkiTxt->toPlainText(), "Trzymać w chłodzie");
        EXPECT_TRUE(w.NotatkiTxt->isReadOnly());
        EXPECT_EQ(w.lblLiczZnaki->text(), "18 / 25500");
        for (const char* name : {"Ok", "Pogrubienie", "Podkreslenie", "FormatujHTML"})
            EXPECT_FALSE(w.StatBar->ButtonByName(name)->GetEnabled()) << name;
        PressKey(&w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        PressKey(&w, Qt::Key_Escape);
    });
    TFmORXNotatkiTxt::Pokaz(&notes(1234), text, true);
    EXPECT_EQ(text, "Trzymać w chłodzie");
    EXPECT_EQ(changes(), 0);
    TMRegistry registry;
    EXPECT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Okna\\Notatki"));
}

TEST_F(NotesWindow, EscAfterTypingLeavesTheRecordButHandsTheTextBack) {
    exec("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii) values (1234, 0, 'stored', 0)");
    QString text = "z karty";
    WhenShown<TFmORXNotatkiTxt>([](TFmORXNotatkiTxt& w) {
        EXPECT_EQ(w.NotatkiTxt->toPlainText(), "z karty");
        w.NotatkiTxt->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.NotatkiTxt, " i dopisek");
        QTest::keyClick(w.NotatkiTxt, Qt::Key_Return);
        QTest::keyClicks(w.NotatkiTxt, "druga");
        EXPECT_EQ(w.lblLiczZnaki->text(), "24 / 25500");  // the line break counts two
        SaveDocumentationPicture(w, "notes_window.png");
        PressKey(&w, Qt::Key_Escape);
    });
    TFmORXNotatkiTxt::Pokaz(&notes(1234), text, false);
    EXPECT_EQ(text, "z karty i dopisek\r\ndruga");
    EXPECT_FALSE(notes_->CzyWczytane());
    EXPECT_EQ(notes_->GetNotatki(), "stored");
}

TEST_F(NotesWindow, SavingANewItemsNotesTellsOnceAndWritesNothing) {
    TMMessageBoxScript boxes{IDOK};
    QString text = "\r\n\r\n  Nowa notatka \r\n\r\n";
    WhenShown<TFmORXNotatkiTxt>([](TFmORXNotatkiTxt& w) {
        EXPECT_EQ(w.windowTitle(), "Notatki TowId:[-1]");
        PressKey(&w, Qt::Key_F2);
    });
    TFmORXNotatkiTxt::Pokaz(&notes(-1), text, false);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Uwaga, nowy towar nie został jeszcze zapisany.\n"
                                     "Zapis notatki nastąpi po zapisaniu towaru z poziomu karty towaru.");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Nowy towar");
    EXPECT_EQ(boxes.Shown()[0].Flags, 48);
    EXPECT_EQ(notes_->GetNotatki(), "Nowa notatka");
    EXPECT_EQ(notesCount(), 0);
    EXPECT_EQ(changes(), 0);
}

TEST_F(NotesWindow, SavingAStoredItemsNotesWritesThemCutTo25500InsideTheCallersTransaction) {
    QString text = "\r\n" + QString(25600, QChar('x'));
    WhenShown<TFmORXNotatkiTxt>([](TFmORXNotatkiTxt& w) {
        EXPECT_EQ(w.lblLiczZnaki->text(), "25602 / 25500");  // the program's text is not cut by the box
        PressKey(&w, Qt::Key_F2);
    });
    db().StartTransakcji();
    TFmORXNotatkiTxt::Pokaz(&notes(1234), text, false);
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().KoniecTransakcji();
    EXPECT_EQ(scalar("select count(*) || ' ' || sum(char_length(Tekst)) from Notatki where TowId = 1234"),
              "100 25500");
    EXPECT_EQ(changes(), 1);
}

TEST_F(NotesWindow, ADatabaseErrorIsShownAndTheWindowStays) {
    exec("create function refuse_notes() returns trigger language plpgsql as "
         "$$ begin raise exception 'notatki zablokowane'; end $$");
    exec("create trigger refuse before insert on Notatki for each row execute function refuse_notes()");
    TMMessageBoxScript boxes{IDOK};
    QString text = "notatka";
    WhenShown<TFmORXNotatkiTxt>([](TFmORXNotatkiTxt& w) {
        PressKey(&w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        PressKey(&w, Qt::Key_Escape);
    });
    TFmORXNotatkiTxt::Pokaz(&notes(1234), text, false);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].Text.contains("notatki zablokowane")) << boxes.Shown()[0].Text.toStdString();
    EXPECT_FALSE(db().GetCzyWTransakcji());
    EXPECT_EQ(changes(), 0);
}

// The tag buttons, on a window built directly (the modal run adds nothing to them).
class NotesTags : public NotesWindow {
protected:
    std::unique_ptr<TFmORXNotatkiTxt> window(const QString& text) {
        auto w = std::make_unique<TFmORXNotatkiTxt>(nullptr, &notes(1234), text, false);
        w->OdswiezKontrolki();
        w->show();
        w->NotatkiTxt->setFocus();
        ProcessPendingEvents();
        return w;
    }
};

TEST_F(NotesTags, BoldNeedsASelectionAndWrapsItExactly) {
    auto w = window("abc");
    PressKey(w.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w->NotatkiTxt->toPlainText(), "abc");
    select(w->NotatkiTxt, 0, 3);
    PressKey(w.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w->NotatkiTxt->toPlainText(), "<B>abc</B>");
    EXPECT_EQ(w->lblLiczZnaki->text(), "10 / 25500");

    auto lines = window("\r\n\r\nala ma kota");
    select(lines->NotatkiTxt, 9, 3);  // "kot" after two blank lines
    PressKey(lines.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(lines->NotatkiTxt->toPlainText(), "\n\nala ma <U>kot</U>a");
    PressKey(lines.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(lines->Tekst(), "<HTML>\r\n\r\nala ma <U>kot</U>a</HTML>");
}

struct RoomCase {
    Qt::Key key;
    int length;
    bool tagged;
};
class NotesTagRoom : public NotesTags, public testing::WithParamInterface<RoomCase> {};
TEST_P(NotesTagRoom, TagsGoInOnlyWhileTheyFit) {
    auto w = window(QString(GetParam().length, QChar('t')));
    select(w->NotatkiTxt, 10, 5);
    PressKey(w.get(), GetParam().key, Qt::ControlModifier);
    const int grown = static_cast<int>(w->NotatkiTxt->toPlainText().size()) - GetParam().length;
    EXPECT_EQ(grown, GetParam().tagged ? (GetParam().key == Qt::Key_H ? 13 : 7) : 0);
}
INSTANTIATE_TEST_SUITE_P(Limits, NotesTagRoom,
                         testing::Values(RoomCase{Qt::Key_B, 25492, true}, RoomCase{Qt::Key_B, 25493, false},
                                         RoomCase{Qt::Key_U, 25492, true}, RoomCase{Qt::Key_U, 25493, false},
                                         RoomCase{Qt::Key_H, 25487, true}, RoomCase{Qt::Key_H, 25488, false}));

TEST_F(NotesTags, ALongerOpeningTagStillClosesRightAfterTheSelection) {
    QTemporaryDir folder;
    const QString path = folder.filePath("jezyk.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OrxWyDok_FOrxNot]\nB=<STRONG>\nB_00001=</STRONG>\n");
    file.close();
    TMLgTools::LoadLanguageFile(path);
    struct Unload {
        ~Unload() { TMLgTools::LoadLanguageFile(QString()); }
    } unload;

    auto w = window("ala ma kota");
    select(w->NotatkiTxt, 4, 2);
    PressKey(w.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(w->NotatkiTxt->toPlainText(), "ala <STRONG>ma</STRONG> kota");
}

TEST_F(NotesTags, TypingStopsAtTheLimitWhereALineBreakCountsTwo) {
    auto w = window(QString(25499, QChar('t')));
    w->NotatkiTxt->moveCursor(QTextCursor::End);
    QTest::keyClick(w->NotatkiTxt, Qt::Key_Return);  // would make 25501
    EXPECT_EQ(w->lblLiczZnaki->text(), "25499 / 25500");
    QTest::keyClicks(w->NotatkiTxt, "ab");
    EXPECT_EQ(w->lblLiczZnaki->text(), "25500 / 25500");
    EXPECT_TRUE(w->NotatkiTxt->toPlainText().endsWith("ta"));
}

}  // namespace
