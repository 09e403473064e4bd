// library/parameters/tests/session_services_test.cpp
#include "library/parameters/tests/system_module_fixture.h"

#include "library/base/errors/wd_error.h"
#include "library/parameters/handlers/session_services.h"
#include "platform/foundation/date_tools.h"

#include <QLockFile>
#include <QTemporaryDir>

namespace {

int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EORXWDError& e) {
        return e.MacCode();
    }
    return 0;
}

using NetworkRole = ModuleWithoutDatabase;

TEST_F(NetworkRole, ShopNumberIsHeldWithinTheNumberOfShops) {
    struct Case { const char* stored; int shops; int number; bool shop; };
    const Case cases[] = {{"5", 3, 3, true}, {"2", 3, 2, true}, {"-2", 3, 0, false}, {"4", 0, 0, false}};
    TDmORXWDWykazy& context = module();
    for (const Case& c : cases) {
        context.UstawRoleSieci(false, c.shops, false, false);
        context.PobierzParametr(389, true)->SetValue(QLatin1String(c.stored));
        int number = -9, shops = -9;
        EXPECT_EQ(context.PobierzNrSklepu(number, shops, false), c.shop) << c.stored;
        EXPECT_EQ(number, c.number) << c.stored;
        EXPECT_EQ(shops, c.shops);
    }
    EXPECT_EQ(CodeOf([&] {
                  int number = 0, shops = 0;
                  context.PobierzNrSklepu(number, shops, true);
              }),
              2863);
}

TEST_F(NetworkRole, HeadOfficeTestFillsTheShopsAndInsistsWhenAsked) {
    TDmORXWDWykazy& context = module();
    context.UstawRoleSieci(false, 4, false, false);
    int shops = 0;
    EXPECT_FALSE(context.CzyCentralaSieci(shops, false));
    EXPECT_EQ(shops, 4);
    shops = 0;
    EXPECT_EQ(CodeOf([&] { context.CzyCentralaSieci(shops, true); }), 2862);
    EXPECT_EQ(shops, 4);
    context.UstawRoleSieci(true, 4, false, false);
    EXPECT_TRUE(context.CzyCentralaSieci(shops, true));
    EXPECT_FALSE(context.CzyMirvadoSkonfigurowane());
    context.PobierzParametr(475, true)->SetValue(QStringLiteral(" https://mirvado "));
    EXPECT_TRUE(context.CzyMirvadoSkonfigurowane());
}

TEST_F(NetworkRole, DefaultWarehouseFollowsTheUsersAssignment) {
    struct Case { std::vector<int> assigned; int expected; };
    const Case cases[] = {{{4, 9}, 4}, {{4, 7}, 7}, {{}, 7}};
    TDmORXWDWykazy& context = module();
    context.PobierzParametr(28, true)->SetValue(QStringLiteral("7"));
    context.PobierzParametr(58, true)->SetValue(QStringLiteral("1"));
    for (const Case& c : cases) {
        context.MagazynyUzytkownika.Clear();
        for (int id : c.assigned) context.MagazynyUzytkownika.Add(id);
        EXPECT_EQ(context.PobierzDomyslnyMagazyn(false), c.expected);
    }
    context.MagazynyUzytkownika.Add(4);
    EXPECT_FALSE(context.CzyMagazynDostepny(5));
    EXPECT_TRUE(context.CzyMagazynDostepny(4));
    context.PobierzParametr(58, true)->SetValue(QStringLiteral("0"));
    EXPECT_TRUE(context.CzyMagazynDostepny(5));
    EXPECT_EQ(context.PobierzDomyslnyMagazyn(false), 7);
}

TEST_F(NetworkRole, ShopsInCareOnlyWhenTheUserIsRestricted) {
    TDmORXWDWykazy& context = module();
    context.SklepyOpiekuna.Add(12);
    context.SklepyOpiekuna.Add(3);
    TMacSetOfIntegers shops;
    shops.Add(99);
    EXPECT_FALSE(context.PobierzSklepyOpiekuna(&shops));
    EXPECT_TRUE(shops.GetIsEmpty());
    context.OgraniczenieDoSklepowOpiekuna = true;
    EXPECT_TRUE(context.PobierzSklepyOpiekuna(&shops));
    EXPECT_EQ(shops.Values(), (std::vector<int>{3, 12}));
}

TEST_F(NetworkRole, ConfigurationQueriesOfTheProgram) {
    TDmORXWDWykazy& context = module();
    EXPECT_EQ(context.PobierzRodzajZasobuKonfiguracji(), 1067);
    EXPECT_FALSE(context.CzyNowyWykazDokumentow());
    EXPECT_FALSE(context.CzyRozliczaniePartii());
    context.CzyUpgradeWykryty = [](int upgrade) { return upgrade == 117; };
    EXPECT_TRUE(context.CzyRozliczaniePartii());
    EXPECT_TRUE(context.CzyImportZTarmik());
    context.PobierzParametr(580, true)->SetValue(QStringLiteral("2"));
    EXPECT_FALSE(context.CzyImportZTarmik());
}

TEST_F(NetworkRole, MakroContractorIsLookedUpOnce) {
    int asked = 0;
    UstawWyszukiwanieKontrahentaMakro([&asked](TDmORXWDWykazy&) {
        ++asked;
        return -1;
    });
    TDmORXWDWykazy& context = module();
    EXPECT_EQ(context.PobierzIdKontrahentaMakro(), -1);
    EXPECT_EQ(context.PobierzIdKontrahentaMakro(), -1);
    EXPECT_EQ(asked, 1);
}

TEST_F(NetworkRole, LocalFilesLockWaitsOrRefuses) {
    TDmORXWDWykazy& context = module();
    EXPECT_TRUE(context.ZablokujPlikiLokalne(true, QStringLiteral("Eksport EDI")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edi.lock"));
    QLockFile other(path);
    ASSERT_TRUE(other.tryLock(0));
    context.BlokadaEDI = std::make_unique<QLockFile>(path);
    context.BlokadaEDI->setStaleLockTime(0);
    EXPECT_FALSE(context.ZablokujPlikiLokalne(false, QStringLiteral("Eksport EDI")));
    other.unlock();
    EXPECT_TRUE(context.ZablokujPlikiLokalne(false, QStringLiteral("Eksport EDI")));
    context.ZwolnijPlikiLokalne();
    context.ZamknijBlokadePlikowLokalnych();
    EXPECT_EQ(context.BlokadaEDI, nullptr);
}

TEST(SpecialCharacters, EscapesWhatDefinitionsCannotHold) {
    EXPECT_EQ(MaskujZnakiSpecjalne(QStringLiteral("a b")), QStringLiteral("a\\20b"));
    EXPECT_EQ(MaskujZnakiSpecjalne(QStringLiteral("Zażółć|x;\"'\\~")), QStringLiteral("Zażółć|x\\3B\\22\\27\\5C\\7E"));
    const QString text = QStringLiteral("ftp://user:hasło@host/dir; \"x\" ~ `ok`");
    EXPECT_EQ(OdmaskujZnakiSpecjalne(MaskujZnakiSpecjalne(text)), text);
    EXPECT_EQ(OdmaskujZnakiSpecjalne(QStringLiteral("a\\2")), QStringLiteral("a\\2"));
    EXPECT_EQ(OdmaskujZnakiSpecjalne(QStringLiteral("a\\zz1")), QStringLiteral("a\\zz1"));
    EXPECT_EQ(OdmaskujZnakiSpecjalne(QStringLiteral("a\\3b")), QStringLiteral("a;"));
}

// --- against the database ----------------------------------------------------------------------------------------

using SessionServices = ModuleOnDatabase;

TEST_F(SessionServices, ShopOfAWarehouse) {
    exec("insert into Sklep (SklepId, NrSklepu, MagId) values (40, 3, 7)");
    int number = 0;
    EXPECT_EQ(module().PobierzSklepMagazynu(7, number), 40);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(module().PobierzSklepMagazynu(8, number), -1);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(module().PobierzSklepMagazynu(-1, number), -1);
}

TEST_F(SessionServices, AvailableWarehousesAreTheAssignedOnesThatExist) {
    exec("insert into Magazyn (MagId, Nazwa) values (1, 'Sklep'), (2, 'Zaplecze'), (3, 'Hurt')");
    TDmORXWDWykazy& context = module();
    TMacSetOfIntegers warehouses;
    EXPECT_FALSE(context.PobierzDostepneMagazyny(&warehouses));
    EXPECT_EQ(warehouses.Values(), (std::vector<int>{1, 2, 3}));
    context.PobierzParametr(58, true)->SetValue(QStringLiteral("1"));
    EXPECT_FALSE(context.PobierzDostepneMagazyny(&warehouses));  // assignment on, but the user has none
    EXPECT_EQ(warehouses.GetCount(), 3);
    context.MagazynyUzytkownika.Add(3);
    context.MagazynyUzytkownika.Add(8);
    EXPECT_TRUE(context.PobierzDostepneMagazyny(&warehouses));
    EXPECT_EQ(warehouses.Values(), (std::vector<int>{3}));
}

TEST_F(SessionServices, LumeoOnlineReadsItsFlag) {
    EXPECT_FALSE(module().CzyLumeoOnline());
    store("Lumo", "LumeoOnline", QStringLiteral(" 1 "));
    EXPECT_TRUE(module().CzyLumeoOnline());
    store("Lumo", "LumeoOnline", QStringLiteral("tak"));
    EXPECT_FALSE(module().CzyLumeoOnline());
}

class VatChange : public ModuleOnDatabase {
protected:
    void SetUp() override {
        ModuleOnDatabase::SetUp();
        // The change day: two documents, warehouses 1 and 2, for goods 10 and 11.
        exec("insert into Dok (DokId, TypDok, Aktywny, Data, MagId, KolejnyWDniu) values "
             "(1, 100, 1, '2024-01-10', 1, 1), (2, 100, 1, '2024-01-10', 2, 2), (3, 100, 0, '2024-01-10', 3, 3)");
        exec("insert into PozDok (DokId, Kolejnosc, TowId, TypPoz, Stawka, CenaPoRab, CenaDet) values "
             "(1, 1, 10, 4, 2300, 5.5, 9.99), (2, 1, 10, 4, 800, 6.5, 8.99), (2, 2, 11, 4, 500, 1, 2),"
             "(3, 1, 10, 4, 0, 1, 1)");
        module().ParametrDataZmianyStawekVAT->SetValue(QStringLiteral("20240110"));
    }

    TDateTime day(const char* text) { return TdtTools::FromString(QLatin1String(text), TdtTools::kFormSqlDay); }
};

TEST_F(VatChange, TakesTheLineOfTheWarehouseElseTheFirst) {
    struct Case { int warehouse; int rate; double retail; };
    const Case cases[] = {{-1, 2300, 9.99}, {2, 800, 8.99}, {5, 2300, 9.99}};
    for (const Case& c : cases) {
        long double retail = 0, purchase = 0;
        qint16 rate = 0;
        ASSERT_TRUE(module().PobierzDanePrzedZmianaStawek(10, c.warehouse, &retail, &purchase, &rate, day("2024-01-09")));
        EXPECT_EQ(rate, c.rate) << c.warehouse;
        EXPECT_NEAR(static_cast<double>(retail), c.retail, 1e-9) << c.warehouse;
    }
}

TEST_F(VatChange, DocumentsOnOrAfterTheChangeDayOrNoDateGiveNothing) {
    qint16 rate = 0;
    EXPECT_FALSE(module().PobierzDanePrzedZmianaStawek(10, -1, nullptr, nullptr, &rate, day("2024-01-10")));
    EXPECT_TRUE(module().PobierzDanePrzedZmianaStawek(10, -1, nullptr, nullptr, &rate, 0));
    module().ParametrDataZmianyStawekVAT->SetValue(QString());
    EXPECT_FALSE(module().PobierzDanePrzedZmianaStawek(10, -1, nullptr, nullptr, &rate, 0));
    EXPECT_FALSE(module().PobierzDanePrzedZmianaStawek(12, -1, nullptr, nullptr, &rate, 0));
}

TEST_F(VatChange, RatesOfAllGoods) {
    TMacIntegerIndex rates;
    EXPECT_EQ(module().PobierzStawkiPrzedZmianaStawek(rates, -1, day("2024-01-01")), 2);
    EXPECT_EQ(rates.GetValue(10), 800);  // without a warehouse the last line wins
    EXPECT_EQ(rates.GetValue(11), 500);
    EXPECT_EQ(module().PobierzStawkiPrzedZmianaStawek(rates, 1, day("2024-01-01")), 2);
    EXPECT_EQ(rates.GetValue(10), 2300);
    EXPECT_EQ(module().PobierzStawkiPrzedZmianaStawek(rates, 1, day("2024-02-01")), 0);
}

}  // namespace
