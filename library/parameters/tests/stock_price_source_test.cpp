// library/parameters/tests/stock_price_source_test.cpp
#include "library/parameters/handlers/stock_price_source.h"
#include "library/parameters/tests/system_module_fixture.h"
#include "platform/foundation/config.h"

namespace {

class StockPriceSource : public ModuleWithoutDatabase {};

TEST_F(StockPriceSource, FollowsBatchAccountingThenTheFifoParameter) {
    struct Case {
        bool batches;
        const char* fifo;
        int source;
        const char* name;
    };
    const Case cases[] = {
        {false, "0", 0, "cena 6 z listy"},
        {false, "1", 1, "ceny FIFO (wg kostfil.exe)"},
        {true, "0", 2, "ceny zakupu wg partii"},
        {true, "1", 2, "ceny zakupu wg partii"},
    };
    for (const Case& c : cases) {
        const bool batches = c.batches;
        module().CzyUpgradeWykryty = [batches](int upgrade) { return batches && upgrade == 117; };
        module().PobierzParametr(568, true)->SetValue(QString::fromLatin1(c.fifo));
        EXPECT_EQ(PobierzRodzajCenyMagazynowej(module()), c.source) << c.batches << c.fifo;
        EXPECT_EQ(PobierzNazweCenMagazynowych(module(), QStringLiteral("cena 6 z listy")), QString::fromUtf8(c.name));
    }
}

}  // namespace
