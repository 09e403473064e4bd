// library/base/tests/element_form_test.cpp
#include "library/base/forms/element_form.h"
#include "library/base/forms/element_icon.h"
#include "library/base/modules/modal_result.h"
#include "library/base/tests/sample_bank_form.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/status_button_bar.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

const QString kQuestion = "Czy na pewno zapisać?";

// A context that also keeps the element pictures, as the system data module does.
class KontekstZObrazkami : public TestKontekst, public TORXKontekstObrazkow {
public:
    explicit KontekstZObrazkami(TORXBazaDanych& db) : TestKontekst(db) {
        QPixmap bank(32, 32);
        bank.fill(Qt::transparent);
        QPainter p(&bank);
        p.setBrush(QColor(0x2e, 0x6d, 0xb4));
        p.setPen(Qt::NoPen);
        p.drawRect(4, 12, 24, 16);
        p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(16, 3), QPoint(30, 12)}));
        p.end();
        obrazki_.Add("Bank", bank);
    }
    TMPicList* GetPicListElementy() const override { return &obrazki_; }

private:
    mutable TMPicList obrazki_;
};

// Presses a key in the control that holds the focus (the card itself when none does).
void press(TFmTestBank& card, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &card;
    QTest::keyClick(target, key, modifiers);
    ProcessPendingEvents();
}

// Clicks into the edit and types the text over what it holds.
void type(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void clickButton(TFmTestBank& card, const char* name) {
    QTest::mouseClick(card.StatBar->ButtonByName(name), Qt::LeftButton);
    ProcessPendingEvents();
}

class ElementFormTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
        exec(kSampleBankSchema);
        context_ = std::make_unique<KontekstZObrazkami>(db());
    }

    TORXModul<TDmTestBankZKarta> bank() { return TDmORXWDBase::Create<TDmTestBankZKarta>(nullptr, context_.get()); }

    int insertBank(const QString& name) {
        return scalar("insert into TestBank (Nazwa) values ('" + name + "') returning BankId").toInt();
    }
    QString nameInDb(int id) { return scalar(QString("select Nazwa from TestBank where BankId = %1").arg(id)); }
    int banksInDb() { return scalar("select count(*) from TestBank").toInt(); }

    // Runs `script` on the card once its modal showing has started; the script must close it.
    void whenShown(std::function<void(TFmTestBank&)> script) {
        QTimer::singleShot(0, [this, script] {
            auto* card = dynamic_cast<TFmTestBank*>(QApplication::activeModalWidget());
            if (card == nullptr) {
                ADD_FAILURE() << "no card is shown";
                return;
            }
            shown_ = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(card));
            script(*card);
            if (card->isVisible()) {
                ADD_FAILURE() << "the card is still open";
                card->QDialog::done(mrAbort);
            }
        });
    }

    TemporaryConfigFolders config_;
    std::unique_ptr<KontekstZObrazkami> context_;
    bool shown_ = false;
};

// ---- how the window ends ----------------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool viewOnly;
    std::vector<int> answers;                    // to the message boxes, in order
    std::function<void(TFmTestBank&)> actions;   // what the user does; the card must end closed
    bool result;                                 // PokazFormularz / Podglad
    const char* nameInDb;
    int abandonQuestions;                        // CzyPorzucicZmiany calls
    int boxes;                                   // message boxes shown
};

const EndCase kEndCases[] = {
    {"OkSavesAfterYes", false, {IDYES},
     [](TFmTestBank& c) {
         type(c.EdNazwa, "Alior Bank");
         press(c, Qt::Key_F2);
     },
     true, "Alior Bank", 0, 1},
    {"OkAnsweredNoSavesNothingAndStaysOpen", false, {IDNO},
     [](TFmTestBank& c) {
         type(c.EdNazwa, "Alior Bank");
         press(c, Qt::Key_F2);
         EXPECT_TRUE(c.isVisible());
         EXPECT_EQ(c.EdNazwa->text(), "Alior Bank");  // the typed value stays in the element
         press(c, Qt::Key_Escape);
     },
     false, "Alior", 1, 1},
    {"CancelWithNothingSavedEndsWithCancel", false, {},
     [](TFmTestBank& c) { clickButton(c, "Anuluj"); },
     false, "Alior", 0, 0},
    {"ApplyThenCancelEndsWithOk", false, {IDYES},
     [](TFmTestBank& c) {
         type(c.EdNazwa, "Alior Bank");
         press(c, Qt::Key_F2, Qt::ShiftModifier);
         EXPECT_TRUE(c.isVisible());
         EXPECT_TRUE(c.Zapisano);
         press(c, Qt::Key_Escape);
     },
     true, "Alior Bank", 0, 1},
    {"CloseBoxAfterApplyCountsAsSavedForTheCaller", false, {IDYES},
     [](TFmTestBank& c) {
         type(c.EdNazwa, "Alior Bank");
         clickButton(c, "Zastosuj");
         c.close();
         EXPECT_TRUE(c.Zapisano);
     },
     true, "Alior Bank", 0, 1},
    {"OkInViewOnlyModeClosesWithoutQuestionOrSave", true, {},
     [](TFmTestBank& c) { press(c, Qt::Key_F2); },
     true, "Alior", 0, 0},
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ElementFormEnds : public ElementFormTest, public testing::WithParamInterface<EndCase> {};

TEST_P(ElementFormEnds, AsTheUserLeavesIt) {
    const EndCase& c = GetParam();
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    TMMessageBoxScript boxes;
    for (int answer : c.answers) boxes.Push(answer);
    whenShown(c.actions);
    const bool result = c.viewOnly ? b->Podglad() : b->PokazFormularz();
    EXPECT_TRUE(shown_);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(nameInDb(id), c.nameInDb);
    EXPECT_EQ(b->Karta.pytaniaOPorzucenie, c.abandonQuestions);
    EXPECT_EQ(static_cast<int>(boxes.Shown().size()), c.boxes);
    for (const TMMessageBoxRecord& box : boxes.Shown()) {
        EXPECT_EQ(box.Text, kQuestion);
        EXPECT_EQ(box.Flags, 36);
        EXPECT_EQ(box.Caption, QString("Bank [%1]").arg(id));
    }
    EXPECT_FALSE(db().GetCzyWTransakcji());
}

INSTANTIATE_TEST_SUITE_P(Matrix, ElementFormEnds, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// ---- saving ------------------------------------------------------------------------------------------------------

// Whether the card was opened for a new record is fixed when it is made: neither the card nor a derived one can
// change it later (after a Zastosuj the element is a loaded record, the card still a new record's card).
static_assert(std::is_const_v<decltype(TFmORXFormularzElementu::BylNowy)>);

TEST_F(ElementFormTest, ApplyOnANewRecordInsertsAndReloadsItAndOkThenUpdatesTheSameRow) {
    auto b = bank();
    TMMessageBoxScript boxes{IDYES, IDYES};
    int idAfterApply = -1;
    whenShown([&](TFmTestBank& c) {
        EXPECT_EQ(c.windowTitle(), "Nowy bank");
        type(c.EdNazwa, "mBank");
        press(c, Qt::Key_F2, Qt::ShiftModifier);
        idAfterApply = b->PobierzId();
        EXPECT_EQ(c.windowTitle(), QString("Bank [%1]").arg(idAfterApply));
        EXPECT_FALSE(b->CzyZmieniony());  // reloaded by its new id
        EXPECT_TRUE(c.BylNowy);           // the card was opened for a new record, and says so to the end
        type(c.EdNazwa, "mBank S.A.");
        press(c, Qt::Key_F2);
    });
    EXPECT_TRUE(b->PokazFormularz());
    ASSERT_GT(idAfterApply, 0);
    EXPECT_EQ(banksInDb(), 1);
    EXPECT_EQ(nameInDb(idAfterApply), "mBank S.A.");
    EXPECT_EQ(b->Karta.zatwierdzenia, (std::vector<bool>{true, false}));
    EXPECT_EQ(b->Karta.zamkniecia, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(ElementFormTest, RefusedSaveIsShownRolledBackAndLeavesTheCardOpen) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    b->Karta.odmowaPrzedZapisem = true;
    TMMessageBoxScript boxes{IDYES, IDOK};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2);
        EXPECT_TRUE(c.isVisible());
        EXPECT_FALSE(c.Zapisano);
        EXPECT_EQ(c.EdNazwa->text(), "Alior Bank");  // refilled from the element, which keeps the value
        b->Karta.porzucZmiany = true;
        press(c, Qt::Key_Escape);
    });
    EXPECT_FALSE(b->PokazFormularz());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].Caption, EORXWDError(2033).Title());
    EXPECT_EQ(nameInDb(id), "Alior");
    EXPECT_FALSE(db().GetCzyWTransakcji());
}

TEST_F(ElementFormTest, NewRecordWhoseInsertIsRolledBackIsNewAgainAndTheNextOkInsertsIt) {
    auto b = bank();
    b->Karta.bladPoZapisie = true;  // the element is inserted, then the card's own data fails
    TMMessageBoxScript boxes{IDYES, IDOK, IDYES};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "Pekao");
        press(c, Qt::Key_F2);
        EXPECT_TRUE(c.isVisible());
        EXPECT_TRUE(b->CzyNowy());  // not holding the id of a row that was rolled back
        EXPECT_EQ(c.windowTitle(), "Nowy bank");
        EXPECT_EQ(banksInDb(), 0);
        b->Karta.bladPoZapisie = false;
        press(c, Qt::Key_F2);
    });
    EXPECT_TRUE(b->PokazFormularz());
    EXPECT_EQ(banksInDb(), 1);
    EXPECT_EQ(nameInDb(b->PobierzId()), "Pekao");
}

TEST_F(ElementFormTest, CallersTransactionIsNeitherCommittedNorRolledBack) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    db().StartTransakcji();
    TMMessageBoxScript boxes{IDYES};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2);
    });
    EXPECT_TRUE(b->PokazFormularz());
    EXPECT_TRUE(db().GetCzyWTransakcji());
    db().WycofTransakcji();
    EXPECT_EQ(nameInDb(id), "Alior");
}

TEST_F(ElementFormTest, ErrorAfterTheCommitIsShownAndTheSaveStands) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    b->Karta.bladPoZatwierdzeniu = true;
    TMMessageBoxScript boxes{IDYES, IDOK};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2);
    });
    EXPECT_TRUE(b->PokazFormularz());
    EXPECT_EQ(nameInDb(id), "Alior Bank");
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{kQuestion, "Nie udało się odświeżyć listy banków"}));
}

TEST_F(ElementFormTest, CardThatRefusesToCloseAfterOkKeepsTheSaveAndStaysOpen) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    b->Karta.moznaZamknac = false;
    TMMessageBoxScript boxes{IDYES};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2);
        EXPECT_TRUE(c.isVisible());
        EXPECT_TRUE(c.Zapisano);
        EXPECT_EQ(nameInDb(id), "Alior Bank");
        b->Karta.moznaZamknac = true;
        press(c, Qt::Key_Escape);  // something was saved: Anuluj ends with OK
    });
    EXPECT_TRUE(b->PokazFormularz());
}

TEST_F(ElementFormTest, WithoutPromptOkSavesWithoutAsking) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    TMMessageBoxScript boxes;
    whenShown([&](TFmTestBank& c) {
        c.PytajOZapis = false;
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2);
    });
    EXPECT_TRUE(b->PokazFormularz());
    EXPECT_EQ(nameInDb(id), "Alior Bank");
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- the bar -----------------------------------------------------------------------------------------------------

TEST_F(ElementFormTest, WithoutTheRightToSaveOkIsDisabledAndIgnoredButCancelWorks) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    b->Karta.prawoZapisu = false;
    TMMessageBoxScript boxes;
    whenShown([&](TFmTestBank& c) {
        EXPECT_FALSE(c.StatBar->ButtonByName("OK")->GetEnabled());
        EXPECT_FALSE(c.StatBar->ButtonByName("Zastosuj")->GetEnabled());
        EXPECT_TRUE(c.EdNazwa->isReadOnly());
        press(c, Qt::Key_F2);
        EXPECT_TRUE(c.isVisible());
        press(c, Qt::Key_Escape);
    });
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ElementFormTest, CardWithoutApplyHidesItAndShiftF2DoesNothing) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    b->Karta.oferujZastosuj = false;
    TMMessageBoxScript boxes;
    whenShown([&](TFmTestBank& c) {
        EXPECT_FALSE(c.StatBar->ButtonByName("Zastosuj")->GetVisible());
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_FALSE(c.Zapisano);
        press(c, Qt::Key_Escape);
    });
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_EQ(nameInDb(id), "Alior");
}

TEST_F(ElementFormTest, ApplyIsEnabledOnlyOnceTheRecordHoldsAChange) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    TMMessageBoxScript boxes;
    whenShown([&](TFmTestBank& c) {
        TMStatusButton* zastosuj = c.StatBar->ButtonByName("Zastosuj");
        EXPECT_TRUE(zastosuj->GetVisible());
        EXPECT_FALSE(zastosuj->GetEnabled());
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_Tab);  // leaving the edit moves the value into the element
        EXPECT_TRUE(zastosuj->GetEnabled());
        c.close();
    });
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_EQ(b->Karta.pytaniaOPorzucenie, 1);  // the close box with a change asks
}

TEST_F(ElementFormTest, ViewOnlyCardNamesItsButtonsOkAndCancelAndLetsNothingBeEdited) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    whenShown([&](TFmTestBank& c) {
        EXPECT_EQ(c.StatBar->ButtonByName("OK")->GetText(), "OK");
        EXPECT_EQ(c.StatBar->ButtonByName("Anuluj")->GetText(), "Anuluj");
        EXPECT_FALSE(c.StatBar->ButtonByName("Zastosuj")->GetVisible());
        EXPECT_TRUE(c.EdNazwa->isReadOnly());
        EXPECT_FALSE(c.CbAktywny->isEnabled());
        clickButton(c, "Anuluj");
    });
    EXPECT_FALSE(b->Podglad());
}

TEST_F(ElementFormTest, EditCardNamesItsButtonsByWhatTheyDo) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    whenShown([&](TFmTestBank& c) {
        EXPECT_EQ(c.StatBar->ButtonByName("OK")->GetText(), "Zapis i wyjście");
        EXPECT_EQ(c.StatBar->ButtonByName("Zastosuj")->GetText(), "Tylko zapis");
        EXPECT_EQ(c.StatBar->ButtonByName("Anuluj")->GetText(), "Wyjście bez zapisu");
        EXPECT_FALSE(c.StatBar->ButtonByName("NextCtrl")->GetVisible());
        clickButton(c, "Anuluj");
    });
    EXPECT_FALSE(b->PokazFormularz());
}

TEST_F(ElementFormTest, AfterApplyAndFurtherEditsCancelAsksAndARefusalKeepsTheEdits) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    b->Karta.porzucZmiany = false;
    TMMessageBoxScript boxes{IDYES};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "Alior Bank");
        press(c, Qt::Key_F2, Qt::ShiftModifier);
        type(c.EdAdres, "Lopuszanska 38D");
        press(c, Qt::Key_Tab);
        press(c, Qt::Key_Escape);
        EXPECT_TRUE(c.isVisible());
        EXPECT_EQ(c.EdAdres->text(), "Lopuszanska 38D");
        b->Karta.porzucZmiany = true;
        press(c, Qt::Key_Escape);
    });
    EXPECT_TRUE(b->PokazFormularz());
    EXPECT_EQ(b->Karta.pytaniaOPorzucenie, 2);
    EXPECT_EQ(nameInDb(id), "Alior Bank");
    EXPECT_EQ(scalar(QString("select coalesce(Adres, '') from TestBank where BankId = %1").arg(id)), "");
}

// ---- controls ----------------------------------------------------------------------------------------------------

TEST_F(ElementFormTest, RefusedValueIsRefilledFromTheRecordAndTheFocusGoesBack) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    TMMessageBoxScript boxes{IDOK};
    whenShown([&](TFmTestBank& c) {
        type(c.EdNazwa, "   ");
        press(c, Qt::Key_Tab);
        EXPECT_EQ(c.EdNazwa->text(), "Alior");
        EXPECT_EQ(QApplication::focusWidget(), c.EdNazwa);
        c.close();
    });
    EXPECT_FALSE(b->PokazFormularz());
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Nazwa banku nie może być pusta"});
}

TEST_F(ElementFormTest, IconShowsTheElementsPicture) {
    const int id = insertBank("Alior");
    auto b = bank();
    b->Wczytaj(id);
    whenShown([&](TFmTestBank& c) {
        const QPixmap icon = c.Image->pixmap();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        EXPECT_EQ(icon.toImage().pixelColor(16, 20), QColor(0x2e, 0x6d, 0xb4));
        c.close();
    });
    b->PokazFormularz();
}

TEST_F(ElementFormTest, PlacementIsStoredUnderTheCardsKeyWithoutASizeForAFixedSizeCard) {
    auto b = bank();
    whenShown([&](TFmTestBank& c) {
        c.move(40, 50);
        c.close();
    });
    b->PokazFormularz();
    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Formularze\\Bank"));
    EXPECT_EQ(registry.ReadInteger("Left"), 40);
    EXPECT_EQ(registry.ReadInteger("Top"), 50);
    EXPECT_FALSE(registry.ValueExists("Width"));
    EXPECT_FALSE(registry.ValueExists("Maximized"));
}

// The picture of the documentation: the sample card as the framework draws it. Written to the folder that
// ORX_SCREENSHOT_DIR names, when it names one.
TEST_F(ElementFormTest, SampleCardRendersOffscreen) {
    const int id = scalar("insert into TestBank (Nazwa, Adres) values ('Bank Spółdzielczy w Lipnie', "
                          "'ul. Lipowa 12, 87-600 Lipno') returning BankId")
                       .toInt();
    auto b = bank();
    b->Wczytaj(id);
    QImage image;
    whenShown([&](TFmTestBank& c) {
        c.EdAdres->setFocus();
        ProcessPendingEvents();
        image = c.grab().toImage();
        c.close();
    });
    b->PokazFormularz();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
    const QString folder = qEnvironmentVariable("ORX_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(folder).filePath("edit_form.png")));
    }
}

}  // namespace
