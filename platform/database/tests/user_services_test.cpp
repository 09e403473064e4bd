// platform/database/tests/user_services_test.cpp
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/operation_log.h"
#include "platform/foundation/config.h"
#include "platform/foundation/integer_sets.h"
#include "platform/system/secret_cipher.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

class UserServices : public DatabaseTest {
protected:
    void TearDown() override {
        TORXBazaDanych::UstawOknoHasla({});
        DatabaseTest::TearDown();
    }

    std::set<int> rightsOf(int shopId, int userId, bool imposed) {
        TORXUprawnienia rights;
        rights << 7;  // filled sets are emptied first
        db().WczytajUprawnieniaUzytkownika(rights, shopId, userId, imposed);
        return rights.Items();
    }
    static std::set<int> items(const TMacSetOfIntegers& ids) {
        std::set<int> out;
        for (int i = 0; i < ids.GetCount(); ++i) out.insert(ids.GetValues(i));
        return out;
    }
    template <class F>
    QString errorOf(F&& f) {
        try {
            f();
        } catch (const EMException& e) {
            return e.Message();
        }
        return {};
    }

    TemporaryConfigFolders folders_;
};

}  // namespace

TEST_F(UserServices, RightsAreReadFromTheUsersOwnTableTheShopCopyOrTheImposedUsers) {
    exec("insert into Uprawnienie (UzId, Rodzaj) values (5, 0), (5, 60), (5, 300), (5, 1200), (6, 57)");
    exec("insert into SklepUprawnienie (SklepId, SklepUzId, Rodzaj) values (12, 5, 57), (12, 5, 299), (13, 5, 1)");
    exec("insert into UprawnienieNaSklep (UzNSId, Rodzaj) values (5, 150), (5, 265)");
    EXPECT_EQ(rightsOf(-1, 5, false), (std::set<int>{0, 60}));
    EXPECT_EQ(rightsOf(12, 5, false), (std::set<int>{57, 299}));
    EXPECT_EQ(rightsOf(-1, 5, true), (std::set<int>{150, 265}));
    EXPECT_EQ(rightsOf(-1, 99, false), (std::set<int>{}));
}

TEST_F(UserServices, WarehousesAndCaredShopsComeFromTheirLinksOnce) {
    exec("insert into PowiazanieUz (UzId, RodzajPow, Id) values (5, 2000, 1), (5, 2000, 3), (5, 2000, 3), "
         "(5, 2002, 40), (5, 1001, 7), (6, 2000, 9)");
    TMacSetOfIntegers ids;
    ids.Add(77);
    db().WczytajPrzydzialUzytkownikaDoMagazynow(ids, -1, 5);
    EXPECT_EQ(items(ids), (std::set<int>{1, 3}));
    db().WczytajSklepyOpiekuna(ids, -1, 5);
    EXPECT_EQ(items(ids), (std::set<int>{40}));
    EXPECT_THROW(db().WczytajSklepyOpiekuna(ids, 12, 5), EORXDBError);
}

TEST_F(UserServices, RefreshTakesTheLoggedOnUsersRoleRightsAndLanguage) {
    exec("insert into Uzytkownik (UzId, Identyfikator, Rola, Jezyk) values (4, 'adam', 3, 'EN')");
    exec("insert into Uprawnienie (UzId, Rodzaj) values (4, 0), (4, 73)");
    db().SetUzId(4);
    db().GetUprawnienia() << 200;
    db().OdswiezDaneUzytkownika(false);
    EXPECT_EQ(db().GetUprawnienia().Items(), (std::set<int>{0, 73}));
    EXPECT_EQ(db().GetRola(), 3);
    EXPECT_EQ(db().GetLangUsed(), QString());
    db().OdswiezDaneUzytkownika(true);
    EXPECT_EQ(db().GetLangUsed(), "EN");
}

TEST_F(UserServices, PasswordsReadBackOnlyUnderTheirIdentifier) {
    const QString password = QStringLiteral("Źdźbło żółwia ąęśćńó ") + QString(39, QChar('x'));
    ASSERT_EQ(password.size(), 60);
    const QString stored = db().KodujHasloUzytkownika(" jan ", password);
    EXPECT_EQ(db().DekodujHasloUzytkownika("jan", stored), password);

    const QString recoded = db().RekodujHasloUzytkownikaPoZmianieIdentyfikatora("jan", "janek", stored);
    EXPECT_EQ(db().DekodujHasloUzytkownika("janek", recoded), password);
    EXPECT_FALSE(errorOf([&] { db().DekodujHasloUzytkownika("jan", recoded); }).isEmpty());
}

TEST_F(UserServices, AStoredPasswordMovedToAnotherUsersRowDoesNotDecode) {
    exec("insert into Uzytkownik (UzId, Identyfikator) values (1, 'jan'), (2, 'anna')");
    db().ExecSQL("update Uzytkownik set Haslo = $1 where UzId = 1", {db().KodujHasloUzytkownika("jan", "tajne1")});
    exec("update Uzytkownik set Haslo = (select Haslo from Uzytkownik where UzId = 1) where UzId = 2");
    EXPECT_EQ(db().DekodujHasloUzytkownika("jan", scalar("select Haslo from Uzytkownik where UzId = 1")), "tajne1");
    const QString message =
        errorOf([&] { db().DekodujHasloUzytkownika("anna", scalar("select Haslo from Uzytkownik where UzId = 2")); });
    EXPECT_TRUE(message.contains("uszkodzone")) << message.toStdString();
    // The password went to SQL bound, so no statement of the log carries it.
    EXPECT_FALSE(db().KontekstDump().contains("tajne1"));
}

TEST_F(UserServices, BadInputIsRefusedWithAClearError) {
    const QString corrupted = QStringLiteral("v1:") + QString(40, QChar('A'));
    const QString withNul = QStringLiteral("ja") + QChar(0) + QStringLiteral("n");
    EXPECT_FALSE(errorOf([&] { db().KodujHasloUzytkownika(withNul, "tajne"); }).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(SecretCipher::KeyFilePath()));
    const QString noKey = errorOf([&] { db().DekodujHasloUzytkownika("jan", corrupted); });
    EXPECT_TRUE(noKey.contains("Brak pliku klucza")) << noKey.toStdString();
    EXPECT_FALSE(QFileInfo::exists(SecretCipher::KeyFilePath()));
    db().KodujHasloUzytkownika("jan", "tajne");
    EXPECT_TRUE(errorOf([&] { db().DekodujHasloUzytkownika("jan", corrupted); }).contains("uszkodzone"));
}

TEST(PasswordMasking, LiteralsOfStatementsNamingAPasswordColumnAreMasked) {
    for (const char* column : {"Haslo", "HasloPrepaid", "NoweHaslo"}) {
        const QString sql = QStringLiteral("update Uzytkownik set %1 = 'sekret' where Identyfikator = 'jan'").arg(column);
        EXPECT_EQ(MaskSecrets(sql),
                  QStringLiteral("update Uzytkownik set %1 = '***' where Identyfikator = '***'").arg(column));
    }
}

TEST_F(UserServices, TheServiceCheckAsksTheOperatorsPasswordAndRaisesUnlessItIsHis) {
    exec("insert into Uzytkownik (UzId, Identyfikator) values (3, 'serwis')");
    db().ExecSQL("update Uzytkownik set Haslo = $1 where UzId = 3", {db().KodujHasloUzytkownika("serwis", "Klucz9")});
    db().SetUzId(3);

    EXPECT_THROW(db().WeryfikacjaHaslaPrzedOperacjaSerwisowa(3, false), EORXDBError);  // no window installed

    struct Answer {
        bool ok;
        const char* password;
        bool passes;
    };
    for (const Answer answer : {Answer{true, "Klucz9", true}, Answer{true, "klucz9", false}, Answer{false, "Klucz9", false}}) {
        QString askedFor;
        int askedContext = 0;
        TORXBazaDanych::UstawOknoHasla([&](TORXBazaDanych&, const QString& identifier, QString& password, int context) {
            askedFor = identifier;
            askedContext = context;
            password = answer.password;
            return answer.ok;
        });
        const QString error = errorOf([&] { db().WeryfikacjaHaslaPrzedOperacjaSerwisowa(3, false); });
        EXPECT_EQ(error.isEmpty(), answer.passes) << answer.password << " " << answer.ok;
        EXPECT_EQ(askedFor, "serwis");
        EXPECT_EQ(askedContext, 4);
    }
}

TEST_F(UserServices, AConfigurationObjectComesBackFromZasobWithEveryText) {
    TMConfig saved;
    const std::vector<std::pair<QString, QString>> values{
        {"Sredniki", "a;b;c"}, {"Rownosc", "x=1=2"}, {"Linie", "pierwsza\r\ndruga\nkoniec"},
        {"Cudzyslowy", "'pojedynczy' \"podwójny\" \\ ukośnik"}, {"Pusty", ""}};
    for (const auto& [name, value] : values) {
        TMCfgParam& item = saved.GetParams().Add();
        item.SetName(name);
        item.SetValue(value);
    }
    db().ZapiszKonfiguracjeDoZasob(saved, 1067, 5);
    saved.ParamByName("Sredniki").SetValue("zmienione");
    db().ZapiszKonfiguracjeDoZasob(saved, 1067, 5);
    EXPECT_EQ(scalar("select count(*) from Zasob where Tabela = 1067 and Id = 5"), "1");

    TMConfig loaded;
    TMCfgParam& own = loaded.GetParams().Add();
    own.SetName("Wlasny");
    own.SetValue("zostaje");
    db().WczytajKonfiguracjeZZasob(loaded, 1067, 5);
    EXPECT_EQ(loaded.ParamByName("Wlasny").GetValue(), "zostaje");
    EXPECT_EQ(loaded.ParamByName("Sredniki").GetValue(), "zmienione");
    for (const auto& [name, value] : values)
        if (name != "Sredniki") {
            EXPECT_EQ(loaded.ParamByName(name).GetValue(), value) << name.toStdString();
        }

    TMConfig other;
    db().WczytajKonfiguracjeZZasob(other, 1068, 5);
    EXPECT_EQ(other.GetParams().GetCount(), 0);

    exec("insert into Zasob (Tabela, Id, Typ, Sciezka) values (1069, 5, '', 'Nazwa=wartosc'), "
         "(1069, 6, '', '[[\"A\", \"1\"], [\"B\"]]')");
    for (int owner : {5, 6}) {
        EXPECT_THROW(db().WczytajKonfiguracjeZZasob(other, 1069, owner), EORXDBError) << owner;
        EXPECT_EQ(other.GetParams().GetCount(), 0) << owner;
    }
}
