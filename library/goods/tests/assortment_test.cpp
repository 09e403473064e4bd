// library/goods/tests/assortment_test.cpp
#include "library/goods/assortment.h"
#include "library/goods/assortment_list.h"
#include "library/goods/goods_record.h"

#include "library/base/errors/wd_error.h"
#include "library/parameters/handlers/change_markers.h"
#include "library/parameters/registry/shared_assortment.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/integer_sets.h"
#include "platform/testing/database_test.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <limits>
#include <vector>

namespace {

class AssortmentTest : public DatabaseTest {
public:
    TDmORXWDWykazy& context() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        return *context_;
    }
    TMCfgParam& param(int number) { return *context().PobierzParametr(number, true); }

protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        WspolneAsortymenty::Zapomnij();
        WspolneAsortymenty::UstawDomyslnyAsortyment(-1);
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }
    TORXModul<TDmORXAsortyment> record() { return TDmORXWDBase::Create<TDmORXAsortyment>(nullptr, &context()); }
    TORXModul<TDmORXListaAsortymentow> list() {
        return TDmORXWDBase::Create<TDmORXListaAsortymentow>(nullptr, false, &context());
    }
    void insertAssortment(int id, const QString& name) {
        exec(QStringLiteral("insert into Asort (AsId, Nazwa) values (%1, '%2')").arg(id).arg(name));
    }
    void setParent(int id, const QString& parent) {
        exec(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka) values (1052, %1, 'TREE_PARENT', '%2')")
                 .arg(id)
                 .arg(parent));
    }
    QString storedParent(int id) {
        return scalar(QStringLiteral("select coalesce(Sciezka, 'NULL') from Zasob where Tabela = 1052 and Id = %1 "
                                     "and Typ = 'TREE_PARENT'")
                          .arg(id));
    }
    // The tree as text: "name(child, child)".
    static QString shape(const TORXAsTreeNode& node) {
        QString text = node.Nazwa;
        if (node.WezlyPodrzedne.empty()) return text;
        QStringList children;
        for (const auto& child : node.WezlyPodrzedne) children << shape(*child);
        return text + QStringLiteral("(") + children.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    static int code(const std::function<void()>& action) {
        try {
            action();
        } catch (const EORXWDError& e) {
            return e.MacCode();
        }
        return 0;
    }

    TORXModul<TDmORXWDWykazy> context_;
};

// ---- record ---------------------------------------------------------------------------------------------------

TEST_F(AssortmentTest, MarginStoredInTheOtherKindIsNotRewrittenWhenSetToTheSameValue) {
    exec("insert into Asort (AsId, Nazwa, Marza, OpcjaMarzy) values (1, 'Napoje', 0.25, 1)");
    param(1).SetAsInteger(0);  // margins shown in the "w 100" kind
    auto a = record();
    a->Wczytaj(1);
    EXPECT_NEAR(static_cast<double>(a->PobierzMarze()), 0.2, 1e-9);

    a->UstawMarze(0.2);
    a->Zapisz();
    EXPECT_EQ(scalar("select Marza || '/' || OpcjaMarzy from Asort where AsId = 1"), "0.2500/1");

    a->UstawMarze(0.3);
    a->Zapisz();
    EXPECT_EQ(scalar("select Marza || '/' || OpcjaMarzy from Asort where AsId = 1"), "0.3000/0");
}

TEST_F(AssortmentTest, NegativeStoredMarginReadsAsZeroAndNewRecordStoresZerosInTheConfiguredKinds) {
    exec("insert into Asort (AsId, Nazwa, Marza, OpcjaMarzy) values (101, 'Stare', -0.1, 0)");
    auto a = record();
    a->Wczytaj(101);
    EXPECT_EQ(a->PobierzMarze(), 0);

    param(2).SetAsInteger(0);
    param(3).SetAsInteger(1);
    auto b = record();
    b->UstawNazwe(QStringLiteral("  Nowy  "));
    const int id = b->Zapisz();
    EXPECT_EQ(scalar(QStringLiteral("select Nazwa || '/' || OpcjaRabatu || '/' || OpcjaNarzutu from Asort where "
                                    "AsId = %1")
                         .arg(id)),
              "Nowy/0/1");
}

TEST_F(AssortmentTest, SaveRefusesEmptyAndTakenNamesAndALoop) {
    insertAssortment(1, "Owoce");
    insertAssortment(2, "Cytrusy");
    setParent(2, "1");
    auto a = record();
    a->UstawNazwe(QStringLiteral("   "));
    EXPECT_EQ(code([&] { a->Zapisz(); }), 2833);
    a->UstawNazwe(QStringLiteral("owoce"));
    EXPECT_EQ(code([&] { a->Zapisz(); }), 2834);

    a->Wczytaj(1);
    a->UstawRodzica(2);  // under its own child
    EXPECT_EQ(code([&] { a->Zapisz(); }), 2931);
    EXPECT_EQ(storedParent(1), "");  // no parent row was written

    // An update does not compare the name with the record itself.
    a->Wczytaj(1);
    EXPECT_NO_THROW(a->Zapisz());
}

TEST_F(AssortmentTest, ParentRowIsWrittenOnInsertAndEmptiedWhenMovedToTheTop) {
    insertAssortment(101, "Owoce");
    auto a = record();
    a->UstawNazwe(QStringLiteral("Jabłka"));
    a->UstawRodzica(101);
    const int id = a->Zapisz();
    EXPECT_EQ(storedParent(id), "101");
    EXPECT_FALSE(scalar("select ParWartosc from Konfig where ParGrupa = 'ZmianyKonfiguracji' and ParNazwa = "
                        "'Asortymenty'")
                     .isEmpty());

    a->Wczytaj(id);
    EXPECT_EQ(a->PobierzNazweRodzica(), "Owoce");
    a->UstawRodzica(-1);
    a->Zapisz();
    EXPECT_EQ(scalar(QStringLiteral("select '[' || Sciezka || ']' from Zasob where Tabela = 1052 and Id = %1").arg(id)),
              "[]");
}

TEST_F(AssortmentTest, ParentCheckEndsOnAStoredCycle) {
    insertAssortment(1, "A");
    insertAssortment(2, "B");
    insertAssortment(3, "C");
    setParent(2, "3");
    setParent(3, "2");
    EXPECT_TRUE(CzyMoznaPrzypisacDoRodzica(&context(), 2, 1));  // the loop above 2 does not pass through 1
    EXPECT_FALSE(CzyMoznaPrzypisacDoRodzica(&context(), 2, 3));
    EXPECT_FALSE(CzyMoznaPrzypisacDoRodzica(&context(), 1, 1));
    EXPECT_TRUE(CzyMoznaPrzypisacDoRodzica(&context(), -1, 1));
}

TEST_F(AssortmentTest, CategoryRowsStayUnder255CharactersAndReadBack) {
    param(70).SetAsInteger(1);
    insertAssortment(1, "Spożywcze");
    TMacSetOfIntegers ids(300, 100);
    for (int i = 0; i < 300; ++i) ids.Add(1000 + i);
    auto a = record();
    a->Wczytaj(1);
    a->PobierzPrzydzialKategorii()->UstawKategorie(ids);
    a->Zapisz();

    // 42 four-digit entries make a row of 251 characters.
    EXPECT_EQ(scalar("select count(*) from Zasob where Tabela = 1051 and Id = 1"), "8");
    EXPECT_EQ(scalar("select max(length(Sciezka)) from Zasob where Tabela = 1051 and Id = 1"), "251");
    EXPECT_EQ(scalar("select Sciezka from Zasob where Tabela = 1051 and Id = 1 and Typ = 'Kategorie_7'").left(6),
              "Y1294;");

    auto b = record();
    b->Wczytaj(1);
    TMacSetOfIntegers read;
    b->PobierzPrzydzialKategorii()->PobierzKategorie(read);
    EXPECT_EQ(read, ids);
    EXPECT_FALSE(b->PobierzPrzydzialKategorii()->CzyKategoriaDozwolona(5));
}

TEST_F(AssortmentTest, CategoryEntriesThatAreNotYAndANumberAreSkipped) {
    param(70).SetAsInteger(1);
    exec("insert into Zasob (Tabela, Id, Typ, Sciezka) values (1051, 1, 'Kategorie_0', 'X5; y7 ;Y;Yab;Y-3;Y12')");
    TORXPrzydzialKategoriiDoAsortymentu p(&context());
    p.Wczytaj(1);
    TMacSetOfIntegers read;
    p.PobierzKategorie(read);
    EXPECT_EQ(read.Values(), (std::vector<int>{7, 12}));
}

TEST_F(AssortmentTest, DeleteRefusesUsedAndParentAssortmentsAndClearsItsLinks) {
    insertAssortment(1, "Pełny");
    insertAssortment(2, "Rodzic");
    insertAssortment(3, "Dziecko");
    insertAssortment(4, "Pusty");
    setParent(3, "2");
    exec("insert into Towar (AsId, Nazwa) values (1, 'Sok')");
    exec("insert into Przydzial (AsId, KasaId) values (4, 1)");
    exec("insert into Regula (RegulaId, Nazwa) values (9, 'Promocja')");
    exec("insert into RegulaAsort (RegulaId, AsId) values (9, 4)");
    param(70).SetAsInteger(1);
    exec("insert into Zasob (Tabela, Id, Typ, Sciezka) values (1051, 4, 'Kategorie_0', 'Y1')");

    EXPECT_EQ(code([&] { UsunAsortyment(db(), 1); }), 2809);
    EXPECT_EQ(code([&] { UsunAsortyment(db(), 2); }), 2932);
    WspolneAsortymenty::UstawDomyslnyAsortyment(4);
    UsunAsortyment(db(), 4);
    EXPECT_EQ(scalar("select count(*) from Asort where AsId = 4"), "0");
    EXPECT_EQ(scalar("select count(*) from Przydzial"), "0");
    EXPECT_EQ(scalar("select count(*) from RegulaAsort"), "0");
    EXPECT_EQ(scalar("select count(*) from Regula where Zmiana is not null"), "1");
    EXPECT_EQ(scalar("select count(*) from Zasob where Id = 4"), "0");
    EXPECT_EQ(WspolneAsortymenty::PobierzDomyslnyAsortyment(), -1);
    EXPECT_EQ(scalar("select count(*) from Asort"), "3");
}

// ---- list and tree --------------------------------------------------------------------------------------------

TEST_F(AssortmentTest, ReadRepairsLoopsOrphansAndSelfParentsAndKeepsQueryOrder) {
    insertAssortment(1, "Alfa");
    insertAssortment(2, "Beta");     // Beta and Gamma name each other
    insertAssortment(3, "Gamma");
    insertAssortment(4, "Delta");    // names itself
    insertAssortment(5, "Epsilon");  // names a missing assortment
    insertAssortment(6, "Zeta");     // under Alfa
    insertAssortment(7, "Eta");      // under Alfa
    insertAssortment(8, "Theta");    // a parent text that is no number
    setParent(2, "3");
    setParent(3, "2");
    setParent(4, "4");
    setParent(5, "99");
    setParent(6, "1");
    setParent(7, "1");
    setParent(8, "abc");

    auto l = list();
    l->UstawPoleSortowania(QStringLiteral("Nazwa"));
    l->UstawSortowanieRosnace(false);
    l->Odswiez();

    EXPECT_EQ(storedParent(2), "");
    EXPECT_EQ(storedParent(3), "2");
    EXPECT_EQ(storedParent(4), "");
    EXPECT_EQ(storedParent(5), "");
    EXPECT_EQ(storedParent(8), "abc");  // read as a main assortment, not repaired
    EXPECT_FALSE(scalar("select ParWartosc from Konfig where ParGrupa = 'ZmianyKonfiguracji' and ParNazwa = "
                        "'Asortymenty'")
                     .isEmpty());
    EXPECT_EQ(shape(*l->Korzen),
              "<wszystkie asortymenty>(Theta, Epsilon, Delta, Beta(Gamma), Alfa(Zeta, Eta))");
}

TEST_F(AssortmentTest, RemainingBranchGetsTheOwnCountsAndParentsTotalTheirSubtree) {
    insertAssortment(1, "Owoce");
    insertAssortment(2, "Jabłka");
    insertAssortment(3, "Gruszki");
    setParent(2, "1");
    setParent(3, "1");
    exec("insert into Towar (AsId, Nazwa, Aktywny) values (1, 'Kosz', 1), (2, 'Antonówka', 1), (2, 'Lobo', 1), "
         "(3, 'Konferencja', 1)");
    auto l = list();
    l->PobierajLiczniki = true;
    l->GaleziePozostale = true;
    l->Odswiez();
    const TORXAsTreeNode* owoce = l->Korzen->PobierzDziecko(0);
    ASSERT_NE(owoce, nullptr);
    EXPECT_EQ(owoce->RodzajWezla, 1);
    ASSERT_EQ(owoce->LiczbaDzieci(), 3);
    EXPECT_EQ(owoce->PobierzDziecko(0)->RodzajWezla, 3);
    EXPECT_EQ(owoce->PobierzDziecko(0)->AsId, 1);
    EXPECT_EQ(owoce->PobierzDziecko(0)->IleGlownych, 1);
    EXPECT_EQ(owoce->IleGlownych, 4);
    EXPECT_EQ(l->Korzen->IleGlownych, 4);
}

TEST_F(AssortmentTest, MarksSearchAndRowsFollowTheTree) {
    insertAssortment(1, "Owoce");
    insertAssortment(2, "Jabłka");
    insertAssortment(3, "Jagody");
    insertAssortment(4, "Warzywa");
    setParent(2, "1");
    setParent(3, "1");
    auto l = list();
    l->Odswiez();
    TORXAsTreeNode* root = l->Korzen.get();

    TMacSetOfCoords marks;
    EXPECT_TRUE(root->ZnajdzWezel(1)->ZaznaczPoddrzewo(marks, true));
    root->UstawStanZaznaczenia(marks);
    EXPECT_EQ(root->ZnajdzWezel(1)->StanZaznaczenia, 2);
    EXPECT_EQ(root->StanZaznaczenia, 1);
    EXPECT_EQ(root->ZnajdzWezel(4)->StanZaznaczenia, 3);

    TORXAsTreeNode* start = nullptr;
    TORXAsTreeNode* first = root->ZnajdzPoPoczatku(start, QStringLiteral("ja"), true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->AsId, 2);
    start = first;
    EXPECT_EQ(root->ZnajdzPoPoczatku(start, QStringLiteral("ja"), true)->AsId, 3);

    root->UstawRozwiniecie(true);
    TORXAsWiersze rows;
    TMacListOfIntegers path;
    path.Add(3);
    path.Add(1);
    path.Add(-1);
    EXPECT_EQ(ZbudujWiersze(rows, root, &path), 3);
    EXPECT_EQ(GlebokoscWiersza(rows, 3), 2);

    root->ZnajdzWezel(1)->Rozwiniety = false;
    EXPECT_EQ(ZbudujWiersze(rows, root, &path), 1);  // the nearest visible ancestor
}

// ---- shared tree and default assortment -----------------------------------------------------------------------

TEST_F(AssortmentTest, SharedTreeIsReadAgainOnlyAfterTheMarkerMoves) {
    param(71).SetAsInteger(1);
    insertAssortment(1, "Owoce");
    insertAssortment(2, "Jabłka");
    setParent(2, "1");
    OznaczZmianeAsortymentow(db());
    TMacSetOfIntegers ids;
    EXPECT_EQ(PobierzPodasortymenty(&context(), ids, 1, nullptr, false), 1);

    // A change written without a stamp is not seen...
    insertAssortment(3, "Gruszki");
    setParent(3, "1");
    EXPECT_EQ(PobierzPodasortymenty(&context(), ids, 1, nullptr, false), 1);
    // ...until the marker moves.
    exec("update Konfig set ParWartosc = '20300101000000' where ParGrupa = 'ZmianyKonfiguracji' and ParNazwa = "
         "'Asortymenty'");
    TMacSetOfIntegers hidden;
    EXPECT_EQ(PobierzPodasortymenty(&context(), ids, 1, &hidden, true), 3);

    bool hasSubs = false;
    QString path;
    QString name;
    PobierzSciezkeAsortymentu(&context(), 3, hasSubs, path, name);
    EXPECT_EQ(path, "Owoce / Gruszki");
    EXPECT_FALSE(hasSubs);
}

TEST_F(AssortmentTest, SharedTreeBelongsToOneContextAndGoesWithIt) {
    param(71).SetAsInteger(1);
    insertAssortment(1, "Owoce");
    TMacSetOfIntegers ids;
    PobierzPodasortymenty(&context(), ids, 1, nullptr, true);
    // Held, so that the second tree cannot take the first one's address.
    std::shared_ptr<TDmORXWDBase> first = WspolneAsortymenty::PobierzListe(&context());
    ASSERT_NE(first, nullptr);

    auto other = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
    other->PobierzParametr(71, true)->SetAsInteger(1);
    PobierzPodasortymenty(other.get(), ids, 1, nullptr, true);
    std::shared_ptr<TDmORXWDBase> second = WspolneAsortymenty::PobierzListe(other.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(WspolneAsortymenty::PobierzListe(&context()), nullptr);
    EXPECT_EQ(static_cast<TDmORXListaAsortymentow*>(second.get())->Kontekst(), other.get());
    second.reset();
    first.reset();

    other.reset();
    EXPECT_FALSE(WspolneAsortymenty::JestLista());
}

TEST_F(AssortmentTest, DefaultAssortmentIsCreatedWhenThereIsNoneAndTheFirstOneIsTakenOtherwise) {
    param(33).SetAsInteger(-1);
    UstalDomyslnyAsortyment(&context());
    const QString id = scalar("select AsId from Asort where Nazwa = 'Domyślny'");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(param(33).GetAsInteger(), id.toInt());

    exec("delete from Asort");
    insertAssortment(7, "Siódmy");
    insertAssortment(5, "Piąty");
    WspolneAsortymenty::UstawDomyslnyAsortyment(-1);
    UstalDomyslnyAsortyment(&context());
    EXPECT_EQ(param(33).GetAsInteger(), 5);
}

TEST_F(AssortmentTest, HiddenAssortmentHidesItsSubAssortments255PerStatement) {
    param(71).SetAsInteger(1);
    insertAssortment(1, "Ukryty");
    exec("insert into Asort (AsId, Nazwa) select g, 'Pod' || g from generate_series(2, 601) g");
    exec("insert into Zasob (Tabela, Id, Typ, Sciezka) select 1052, g, 'TREE_PARENT', '1' from generate_series(2, "
         "601) g");
    exec("update Asort set UkrytyNaPanelach = 1 where AsId = 2");
    auto a = record();
    a->Wczytaj(1);
    a->UstawUkrytyNaPanelach(true);
    a->Zapisz();
    EXPECT_EQ(scalar("select count(*) from Asort where UkrytyNaPanelach = 1"), "601");

    // A child saved under a hidden parent is saved hidden.
    auto child = record();
    child->Wczytaj(3);
    child->UstawUkrytyNaPanelach(false);
    child->Zapisz();
    EXPECT_EQ(scalar("select UkrytyNaPanelach from Asort where AsId = 3"), "1");
}

TEST_F(AssortmentTest, SharedTreeIsReadAgainAtEveryUseWithoutTheMarker) {
    param(71).SetAsInteger(0);
    insertAssortment(1, "Owoce");
    TMacSetOfIntegers ids;
    EXPECT_EQ(PobierzPodasortymenty(&context(), ids, 1, nullptr, false), 0);
    insertAssortment(2, "Jabłka");
    setParent(2, "1");
    EXPECT_EQ(PobierzPodasortymenty(&context(), ids, 1, nullptr, false), 1);
}

TEST_F(AssortmentTest, GoodsRecordOfAUserWithTheMainAssortmentRightMakesTheDefault) {
    param(33).SetAsInteger(-1);
    TDmORXWDBase::Create<TDmORXTowar>(nullptr, &context());
    EXPECT_EQ(scalar("select count(*) from Asort"), "0");

    db().GetUprawnienia().Include(133);
    auto goods = TDmORXWDBase::Create<TDmORXTowar>(nullptr, &context());
    EXPECT_EQ(scalar("select Nazwa from Asort"), "Domyślny");
    EXPECT_EQ(goods->DomyslnyAsortyment, scalar("select AsId from Asort").toInt());
}

TEST(AssortmentStockIndicator, IsTruncatedTowardsZeroAndHeldInTheIntRange) {
    EXPECT_EQ(ObetnijDoInt(7.9L), 7);
    EXPECT_EQ(ObetnijDoInt(-7.9L), -7);
    EXPECT_EQ(ObetnijDoInt(1e12L), std::numeric_limits<int>::max());
    EXPECT_EQ(ObetnijDoInt(-1e12L), std::numeric_limits<int>::min());
}

}  // namespace
