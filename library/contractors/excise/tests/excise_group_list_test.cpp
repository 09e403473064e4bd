// library/contractors/excise/tests/excise_group_list_test.cpp
#include "library/contractors/excise/excise_group_list.h"

#include "library/contractors/excise/tests/excise_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ExciseGroupListTest : public ExciseTest {
protected:
    void SetUp() override {
        ExciseTest::SetUp();
        exec("insert into GrupaAkcyzowa (GrAkcId, Kod, Nazwa, AkcJM, DodJM, IleDodJMWAkcJM) values"
             " (3, 'WINO', 'Wino', 'HLT', 'LTR', 100), (1, 'PIWO', 'Piwo', 'HLT', null, null),"
             " (2, 'CYDR', 'Wino', 'KG', 'LTR', 50)");
        list_ = TDmORXWDBase::Create<TDmORXListaGrupAkcyzowych>(nullptr, false, &context());
    }
    void TearDown() override {
        list_.reset();
        ExciseTest::TearDown();
    }
    std::vector<int> ids() {
        std::vector<int> result;
        for (int i = 0; i < list_->PobierzLiczbe(); ++i) {
            list_->UstawPozycje(i);
            result.push_back(list_->PobierzId());
        }
        return result;
    }
    std::vector<int> sorted(const QString& field, bool ascending) {
        list_->UstawPoleSortowania(field);
        list_->UstawSortowanieRosnace(ascending);
        list_->Odswiez();
        return ids();
    }

    TORXModul<TDmORXListaGrupAkcyzowych> list_;
};

TEST_F(ExciseGroupListTest, OrdersByTheSortColumnWithItsTies) {
    EXPECT_EQ(sorted("", true), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sorted("Nazwa", false), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(sorted("kod", true), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(sorted("AkcJM", true), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list_->PoleSortowania, "AkcJM");
    // Without an additional unit the factor is NULL and sorts as the server sorts NULL (last, ascending).
    EXPECT_EQ(sorted("IleDodJMWAkcJM", true), (std::vector<int>{2, 3, 1}));
}

TEST_F(ExciseGroupListTest, RefusesToSortByAColumnNotInTheList) {
    for (const char* field : {"OpcjeWzoru", "PrefiksyCN", "Nazwa; drop table Towar"}) {
        QString name = field;
        EXPECT_FALSE(list_->CzyMoznaSortowacWg(name)) << field;
    }
    QString name = "dodjm";
    EXPECT_TRUE(list_->CzyMoznaSortowacWg(name));
    EXPECT_EQ(name, "DodJM");
}

TEST_F(ExciseGroupListTest, RowsShowTheStoredFactorAndRecordsReadItAsOne) {
    list_->Odswiez();
    ASSERT_TRUE(list_->Znajdz(1, -1));
    EXPECT_TRUE(list_->Query.FieldByName("IleDodJMWAkcJM")->GetIsNull());
    QString name;
    list_->PobierzNazweBiezacego(name);
    EXPECT_EQ(name, "Piwo");
    auto* element = dynamic_cast<TDmORXGrupaAkcyzowa*>(list_->PobierzElement());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetKod(), "PIWO");
    list_->OdswiezWiersz(false);
    EXPECT_EQ(list_->Query.FieldByName("IleDodJMWAkcJM")->GetAsExtended(), 1.0L);
}

TEST_F(ExciseGroupListTest, DeletesGroupsWithTheirPeriodsAndRestoresNothing) {
    exec("insert into TabelaAkcyzowa values (1, '2024-01-01', 1, null, null), (3, '2024-01-01', 1, null, null)");
    exec("insert into TowAkcyza (TowId, Kolejnosc, GrAkcId) values (9, 1, 3)");
    list_->UsunElement(1);
    expectError(2952, [&] { list_->UsunElement(3); });
    list_->PrzywrocElement(1);
    list_->Odswiez();
    EXPECT_EQ(ids(), (std::vector<int>{2, 3}));
    EXPECT_EQ(scalar("select string_agg(GrAkcId::text, ',') from TabelaAkcyzowa"), "3");
}

}  // namespace
