// library/base/tests/login_dialog_test.cpp
#include "library/base/forms/login_dialog.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/message_box.h"
#include "platform/system/registry.h"
#include "platform/testing/database_test.h"
#include "platform/testing/offscreen_app.h"
#include "platform/testing/temp_env.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kStored = "\\SOFTWARE\\KALDOR\\ORXWin\\Polaczenia\\Sklep";

void type(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void press(QWidget* window, Qt::Key key) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key);
    ProcessPendingEvents();
}

class LoginDialogTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        EnsureOffscreenApplication();
    }
    void TearDown() override {
        connection.Odlacz();
        DatabaseTest::TearDown();
    }

    // Runs `script` on the login window once it is shown; the script must close it.
    void whenShown(std::function<void(TFmORXLogowanie&)> script) {
        QTimer::singleShot(0, [script] {
            auto* window = dynamic_cast<TFmORXLogowanie*>(QApplication::activeModalWidget());
            if (window == nullptr) {
                ADD_FAILURE() << "no login window is shown";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            script(*window);
            if (window->isVisible()) {
                ADD_FAILURE() << "the login window is still open";
                window->QDialog::done(mrAbort);
            }
        });
    }

    TemporaryConfigFolders config;
    TORXBazaDanych connection{4, "test", 0};
};

TEST_F(LoginDialogTest, OkConnectsToTheDatabaseEnteredAndKeepsTheEntriesButNoPassword) {
    whenShown([&](TFmORXLogowanie& w) {
        EXPECT_EQ(w.EdSerwer->text(), qEnvironmentVariable("PGHOST"));
        EXPECT_EQ(w.EdPort->text(), qEnvironmentVariable("PGPORT"));
        type(w.EdBaza, databaseName());
        type(w.EdUzytkownik, qEnvironmentVariable("PGUSER"));
        press(&w, Qt::Key_F2);
    });
    EXPECT_TRUE(TFmORXLogowanie::Polacz(connection, "Sklep", "", ""));
    EXPECT_TRUE(connection.GetPolaczenieAktywne());
    EXPECT_EQ(connection.GetNazwaBazy(), databaseName());

    TMRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kStored));
    EXPECT_EQ(registry.ReadString("Baza"), databaseName());
    EXPECT_EQ(registry.GetValueNames(), (QStringList{"Baza", "Uzytkownik", "Serwer", "Port"}));
}

TEST_F(LoginDialogTest, TheServerEnteredReachesTheConnectionAndNotTheEnvironment) {
    const TORXConnectTarget server = db().GetLink().ActualTarget();
    const QString host = server.host;
    const QString port = server.port;
    ScopedEnvironmentVariable wrongPort("PGPORT", "1");  // libpq's own default would not reach the server
    whenShown([&](TFmORXLogowanie& w) {
        type(w.EdBaza, databaseName());
        type(w.EdSerwer, host);
        type(w.EdPort, port);
        press(&w, Qt::Key_F2);
    });
    EXPECT_TRUE(TFmORXLogowanie::Polacz(connection, "Sklep", "", ""));
    EXPECT_EQ(qEnvironmentVariable("PGPORT"), "1");
    EXPECT_EQ(connection.GetSerwer(), host);
    EXPECT_EQ(connection.GetPort(), port);
    // A worker's link goes to the same server.
    TORXSklonowanyLink* link = connection.WypozyczSklonowanyLink();
    EXPECT_EQ(link->Execute("select current_database()").Scalar(), databaseName());
    connection.ZwrotSklonowanegoLinku(link, true);
}

TEST_F(LoginDialogTest, ConnectionAsksForItsLoginThroughTheInstalledWindow) {
    EXPECT_THROW(connection.Polacz("Sklep", 3, "", "", true), EORXDBError);  // no window installed: no guess

    TFmORXLogowanie::Zainstaluj();
    whenShown([&](TFmORXLogowanie& w) {
        EXPECT_EQ(w.EdBaza->text(), databaseName());
        press(&w, Qt::Key_F2);
    });
    EXPECT_TRUE(connection.Polacz("Sklep", 3, databaseName(), "", true));
    TORXBazaDanych::UstawOknoLogowania({});
    EXPECT_EQ(connection.GetNazwaBazy(), databaseName());
}

TEST_F(LoginDialogTest, RefusedLoginShowsTheServersMessageAndLetsTheUserTryAgain) {
    TMMessageBoxScript boxes{IDOK};
    whenShown([&](TFmORXLogowanie& w) {
        type(w.EdBaza, "baza_ktorej_nie_ma");
        press(&w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].Text.contains("baza_ktorej_nie_ma"));
        type(w.EdBaza, databaseName());
        w.EdPort->setFocus();
        ProcessPendingEvents();
        press(&w, Qt::Key_Return);  // Enter on the last field logs in
    });
    EXPECT_TRUE(TFmORXLogowanie::Polacz(connection, "Sklep", "", ""));
    EXPECT_EQ(connection.GetNazwaBazy(), databaseName());
}

TEST_F(LoginDialogTest, EmptyDatabaseNameIsRefusedBeforeAnyConnection) {
    TMMessageBoxScript boxes{IDOK};
    whenShown([&](TFmORXLogowanie& w) {
        type(w.EdBaza, "");
        press(&w, Qt::Key_F2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.EdBaza);
        press(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TFmORXLogowanie::Polacz(connection, "Sklep", "", ""));
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"Podaj nazwę bazy danych."});
}

TEST_F(LoginDialogTest, CancelGivesUpWithoutConnecting) {
    whenShown([&](TFmORXLogowanie& w) { press(&w, Qt::Key_Escape); });
    EXPECT_FALSE(TFmORXLogowanie::Polacz(connection, "Sklep", databaseName(), ""));
    EXPECT_FALSE(connection.GetPolaczenieAktywne());
}

TEST_F(LoginDialogTest, StoredEntriesAreOfferedAndGivenNamesComeFirst) {
    {
        TMRegistry registry;
        ASSERT_TRUE(registry.OpenKey(kStored, true));
        registry.WriteString("Baza", "sklep_12");
        registry.WriteString("Uzytkownik", "kasjer");
        registry.WriteString("Port", "5433");
    }
    whenShown([&](TFmORXLogowanie& w) {
        EXPECT_EQ(w.EdBaza->text(), "centrala");
        EXPECT_EQ(w.EdUzytkownik->text(), "kasjer");
        EXPECT_EQ(w.EdPort->text(), "5433");
        EXPECT_TRUE(w.windowTitle().endsWith("Sklep"));
        press(&w, Qt::Key_Escape);
    });
    EXPECT_FALSE(TFmORXLogowanie::Polacz(connection, "Sklep", "centrala", ""));
}

TEST(LoginDialogKey, ConnectionNameCannotOpenKeysOfItsOwn) {
    EXPECT_EQ(TFmORXLogowanie::KluczPolaczenia("Sklep\\..\\Inny"), "Polaczenia\\Sklep_.._Inny");
    EXPECT_EQ(TFmORXLogowanie::KluczPolaczenia("  "), "Polaczenia\\Domyslne");
}

}  // namespace
