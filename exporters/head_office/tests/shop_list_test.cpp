// exporters/head_office/tests/shop_list_test.cpp
#include "exporters/head_office/shop_list.h"

#include "exporters/head_office/tests/head_office_fixture.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace head_office_fixture;

class ShopList : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        Seed([this](const QString& sql) { exec(sql); });
        // Beta is a natural person's shop, not registered for VAT; Alfa carries a damaged date of its VAT check.
        exec(QStringLiteral("update Kontrahent set Osoba = 1 where KontrId = 102"));
        exec(QStringLiteral("insert into KontrOpis (KontrId, Znaczenie, Tekst) values (102, 130, '0'), "
                            "(101, 133, '20241340')"));
        exec(QStringLiteral("insert into Kontrahent (KontrId, Nazwa, Skrot, Osoba) values (104, 'Sklep Delta', "
                            "'Sklep Delta', 0)"));
        exec(QStringLiteral("insert into Sklep (SklepId, NrSklepu) values (104, 4)"));
        context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        context_->UstawRoleSieci(true, 4, false, false);
        // The VAT check's freshness reads the dates of the checks.
        context_->PobierzParametr(96, true)->SetAsInteger(1);
    }
    void TearDown() override {
        context_.reset();
        DatabaseTest::TearDown();
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const morvan::TShopEntry& shop : ReadShops(context_.get()))
            ids.push_back(shop.Id);
        return ids;
    }

    TORXModul<TDmORXWDWykazy> context_;
};

TEST_F(ShopList, DependsOnRight268AndTheCaretakersShops) {
    // Active shops by name; the inactive Gamma and the supplier are not shops of the list.
    db().GetUprawnienia().Include(268);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102, 104}));
    // Without the right, companies and active VAT payers only: the natural person's shop is left out.
    db().GetUprawnienia().Exclude(268);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 104}));
    // A caretaker sees the shops in care, two of three.
    db().GetUprawnienia().Include(268);
    context_->OgraniczenieDoSklepowOpiekuna = true;
    context_->SklepyOpiekuna.Add(101);
    context_->SklepyOpiekuna.Add(102);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102}));
}

}  // namespace
