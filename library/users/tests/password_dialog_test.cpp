// library/users/tests/password_dialog_test.cpp
#include "library/users/forms/password_dialog.h"

#include "library/base/tests/modal_dialog_script.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Key clicks carry Latin-1 only; Polish letters go in as an input method would put them.
void type(QLineEdit* edit, const QString& text) {
    FocusOn(edit);
    edit->selectAll();
    edit->insert(text);
}

class PasswordWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
    }
    void TearDown() override {
        TORXBazaDanych::UstawOknoHasla({});
        DatabaseTest::TearDown();
    }
    TemporaryConfigFolders folders_;
};

}  // namespace

TEST_F(PasswordWindow, ANewPasswordIsAcceptedOnlyWhenTypedTwiceAlike) {
    TMMessageBoxScript boxes{1};
    WhenShown<TFmORXDBZmianaHasla>([](TFmORXDBZmianaHasla& w) {
        EXPECT_EQ(w.LblIdentyfikator->text(), "jan");
        EXPECT_TRUE(w.EdPowtorzenie->isVisible());
        type(w.EdHaslo, QStringLiteral("Żółw;1"));
        type(w.EdPowtorzenie, QStringLiteral("Żółw;2"));
        Press(w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.EdPowtorzenie->text(), QString());
        type(w.EdPowtorzenie, QStringLiteral("Żółw;1"));
        SaveDocsPicture(w, "password_dialog.png");
        Press(w, Qt::Key_Return);
    });
    QString password;
    EXPECT_TRUE(TFmORXDBZmianaHasla::PobierzHaslo(db(), " jan ", password, 1, 3));
    EXPECT_EQ(password, QStringLiteral("Żółw;1"));
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].contains("Powtórzone hasło"));
}

TEST_F(PasswordWindow, GivingUpLeavesThePasswordAlone) {
    WhenShown<TFmORXDBZmianaHasla>([](TFmORXDBZmianaHasla& w) {
        type(w.EdHaslo, "abc");
        Press(w, Qt::Key_Escape);
    });
    QString password = "bez zmian";
    EXPECT_FALSE(TFmORXDBZmianaHasla::PobierzHaslo(db(), "jan", password, 3, 3));
    EXPECT_EQ(password, "bez zmian");
}

TEST_F(PasswordWindow, InstalledOnTheConnectionItConfirmsTheOperatorBeforeAServiceOperation) {
    TFmORXDBZmianaHasla::Zainstaluj();
    exec("insert into Uzytkownik (UzId, Identyfikator) values (3, 'serwis')");
    db().ExecSQL("update Uzytkownik set Haslo = $1 where UzId = 3", {db().KodujHasloUzytkownika("serwis", "Klucz9")});
    db().SetUzId(3);
    for (const auto& [typed, passes] : std::vector<std::pair<QString, bool>>{{"Klucz9", true}, {"Klucz8", false}}) {
        WhenShown<TFmORXDBZmianaHasla>([typed = typed](TFmORXDBZmianaHasla& w) {
            EXPECT_FALSE(w.EdPowtorzenie->isVisible());
            type(w.EdHaslo, typed);
            Press(w, Qt::Key_Return);
        });
        if (passes) EXPECT_NO_THROW(db().WeryfikacjaHaslaPrzedOperacjaSerwisowa(3, false));
        else EXPECT_THROW(db().WeryfikacjaHaslaPrzedOperacjaSerwisowa(3, false), EORXDBError);
    }
}
