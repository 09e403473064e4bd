// library/base/tests/ask_add_restore_dialogs_test.cpp
#include "library/base/dialogs/ask_add_restore_dialogs.h"

#include "library/base/modules/context.h"
#include "library/base/tests/modal_dialog_script.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/system/registry.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/status_button_bar.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

class RightsContext : public TORXKontekst {
public:
    TORXBazaDanych* GetBazaDanych() const override { return &db; }
    TMCfgParam* PobierzParametr(int, bool) override { return nullptr; }
    mutable TORXBazaDanych db{4, "test", 0};
};

class AskDialogs : public testing::Test {
protected:
    AskDialogs() { EnsureOffscreenApplication(); }
    TemporaryConfigFolders config;
    RightsContext context;
};

struct Answer {
    bool goOn, take, always;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << "goOn " << a.goOn << " take " << a.take << " always " << a.always;
}

// How the user ends the dialog: a key, or the close box (no key).
struct AskCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Answer expected;
};

template <class D>
void endBy(const AskCase& c) {
    WhenShown<D>([c](D& d) {
        if (c.key == Qt::Key_unknown) d.close();
        else Press(d, c.key, c.modifiers);
    });
}

std::string caseName(const testing::TestParamInfo<AskCase>& c) { return c.param.name; }

}  // namespace

class AskAdd : public AskDialogs, public testing::WithParamInterface<AskCase> {};

TEST_P(AskAdd, TurnsTheButtonIntoTheThreeAnswers) {
    endBy<TFmORXCzyDodac>(GetParam());
    Answer a{};
    a.goOn = ZapytajCzyDodacTowar(&context, a.take, a.always, "Kod 5901234123457");
    EXPECT_EQ(a, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AskAdd,
    testing::Values(AskCase{"Dodaj", Qt::Key_F2, Qt::NoModifier, {true, true, false}},
                    AskCase{"Pomin", Qt::Key_F5, Qt::NoModifier, {true, false, false}},
                    AskCase{"PominWszystkie", Qt::Key_F5, Qt::ControlModifier, {true, false, true}},
                    AskCase{"Przerwij", Qt::Key_Escape, Qt::NoModifier, {false, false, false}},
                    AskCase{"CloseBox", Qt::Key_unknown, Qt::NoModifier, {false, false, false}}),
    caseName);

class AskRestore : public AskDialogs, public testing::WithParamInterface<AskCase> {};

TEST_P(AskRestore, WithTheRightTurnsTheButtonIntoTheThreeAnswers) {
    context.db.GetUprawnienia().Include(296);
    endBy<TFmORXCzyPrzywrocic>(GetParam());
    Answer a{};
    a.goOn = ZapytajCzyPrzywrocicTowar(&context, a.take, a.always, "Kod 5901234123457");
    EXPECT_EQ(a, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AskRestore,
    testing::Values(AskCase{"Przywroc", Qt::Key_F3, Qt::NoModifier, {true, true, false}},
                    AskCase{"PrzywrocWszystkie", Qt::Key_F3, Qt::ControlModifier, {true, true, true}},
                    AskCase{"Pomin", Qt::Key_F5, Qt::NoModifier, {true, false, false}},
                    AskCase{"PominWszystkie", Qt::Key_F5, Qt::ControlModifier, {true, false, true}},
                    AskCase{"Przerwij", Qt::Key_Escape, Qt::NoModifier, {false, false, false}},
                    AskCase{"CloseBox", Qt::Key_unknown, Qt::NoModifier, {false, false, false}}),
    caseName);

TEST_F(AskDialogs, WithoutRight296NoWindowIsShownAndTheLineIsLeftOutAlways) {
    context.db.GetUprawnienia().Include(295);
    bool restore = true, always = false;
    EXPECT_TRUE(ZapytajCzyPrzywrocicTowar(&context, restore, always, "Kod 1"));
    EXPECT_FALSE(restore);
    EXPECT_TRUE(always);
    TMRegistry registry;
    EXPECT_FALSE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Okna\\CzyPrzywrocicTowar"));
}

TEST_F(AskDialogs, ShowTheCallersDescriptionTheirTextsAndKeepThePlacement) {
    context.db.GetUprawnienia().Include(296);
    WhenShown<TFmORXCzyDodac>([](TFmORXCzyDodac& d) {
        EXPECT_EQ(d.windowTitle(), "Brak kodu w bazie - czy dodać towar?");
        EXPECT_EQ(d.LblOpis->text(), "Towar o kodzie 123 nie istnieje");
        EXPECT_EQ(d.LblWybor->text(), "Czy dodać ten towar i linię dokumentu, czy też pominąć tą linię importu?");
        EXPECT_EQ(d.StatBar->GetButtonCount(), 8);
        EXPECT_EQ(d.StatBar->GetButton(4)->text(), "F2 Dodaj towar");
        EXPECT_FALSE(d.StatBar->GetButton(0)->GetVisible());
        d.move(30, 20);
        SaveDocsPicture(d, "ask_add_dialog.png");
        Press(d, Qt::Key_F3, Qt::ControlModifier);  // the restore dialog's "always"; no answer here
        EXPECT_TRUE(d.isVisible());
        Press(d, Qt::Key_F5);
    });
    bool add = true, always = true;
    EXPECT_TRUE(ZapytajCzyDodacTowar(&context, add, always, "Towar o kodzie 123 nie istnieje"));
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Okna\\CzyDodacTowar"));
    EXPECT_EQ(registry.ReadInteger("Left"), 30);

    const QString longText = QString("Bardzo długi opis towaru ").repeated(20);
    WhenShown<TFmORXCzyPrzywrocic>([longText](TFmORXCzyPrzywrocic& d) {
        EXPECT_EQ(d.windowTitle(), "Towar usunięty - czy przywrócić?");
        EXPECT_EQ(d.LblOpis->text(), longText);
        EXPECT_LE(d.LblOpis->height(), 2 * d.LblOpis->fontMetrics().lineSpacing()) << "the label does not grow";
        EXPECT_TRUE(d.LblOpis->font().italic());
        EXPECT_EQ(d.StatBar->GetButtonCount(), 9);
        SaveDocsPicture(d, "ask_restore_dialog.png");
        Press(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ZapytajCzyPrzywrocicTowar(&context, add, always, longText));
}

TEST_F(AskDialogs, LanguageTextsReplaceTheCaptionQuestionAndButtonsByTheirPositionOnTheBar) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("jezyk.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OrxWyDok_FOrxCzyD]\nCaption=Nowy kod\nLblWyborCaption=Dodać?\n"
               "StatBarButtons1Text_00001=Wstecz\nStatBarButtons1Text_00005=Dodaj nowy\n"
               "StatBarButtons1Text_00008=Stop\nStatBarButtons1Text_00009=Nadmiarowy\n");
    file.close();
    TMLgTools::LoadLanguageFile(file.fileName());
    struct Unload {
        ~Unload() { TMLgTools::LoadLanguageFile(QString()); }
    } unload;

    TFmORXCzyDodac d;
    EXPECT_EQ(d.windowTitle(), "Nowy kod");
    EXPECT_EQ(d.LblWybor->text(), "Dodać?");
    EXPECT_EQ(d.StatBar->FindButton("PrevCtrl")->GetText(), "Wstecz");
    EXPECT_EQ(d.StatBar->FindButton("Dodaj")->GetText(), "Dodaj nowy");
    EXPECT_EQ(d.StatBar->FindButton("Pomin")->GetText(), "Pomiń");
    EXPECT_EQ(d.StatBar->FindButton("Przerwij")->GetText(), "Stop");
    EXPECT_EQ(d.StatBar->GetButtonCount(), 8) << "a text for a position the bar lacks adds nothing";
}
