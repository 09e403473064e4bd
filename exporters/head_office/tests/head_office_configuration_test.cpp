// exporters/head_office/tests/head_office_configuration_test.cpp
#include "exporters/head_office/head_office_configuration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using morvan::TShopEntry;

// A shop list that the test changes between two loads, as the database's shops change between two connections.
struct Shops {
    std::vector<TShopEntry> now;
    morvan::TShopLoader Loader() {
        return [this] { return now; };
    }
};

QStringList Lines(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    QStringList lines;
    for (const auto& [name, value] : pairs)
        AddConfigLine(lines, QString::fromUtf8(name), QString::fromUtf8(value));
    return lines;
}

QStringList ShopLines(const morvan::TKonfiguracja& config) {
    QStringList lines;
    morvan::BuildConfigLines(config, lines);
    QStringList shops;
    for (int i = 0; i < lines.size(); ++i)
        if (GetCfgLineName(lines, i).startsWith(QLatin1String("ParKodDVL")))
            shops << GetCfgLineName(lines, i) + QLatin1Char('=') + GetCfgLineValue(lines, i);
    return shops;
}

TEST(HeadOfficeConfiguration, ShopKeysSetTheCodeOfTheirShopOnly) {
    Shops shops{{{17, QStringLiteral("Sklep A")}, {0, QStringLiteral("Sklep zero")}, {5, QStringLiteral("Sklep B")}}};
    morvan::TKonfiguracja config(shops.Loader(), QStringLiteral("/opt/morvan"));
    morvan::ApplyConfigLines(config, Lines({{"ParKodDVL#17", "A17"},
                                            {"ParKodDVL99", "bez krzyżyka"},  // no "#": shop 0
                                            {"ParKodDVL#404", "nieznany"},    // no such shop: ignored
                                            {"ParKodDVL#5", ""},              // empty: changes nothing
                                            {"ParGodz", "dwudziesta"},
                                            {"ParIndywMag", "1"}}));
    EXPECT_EQ(config.GetShopCode(17), QStringLiteral("A17"));
    EXPECT_EQ(config.GetShopCode(0), QStringLiteral("bez krzyżyka"));
    EXPECT_EQ(config.GetShopCode(5), QString());
    EXPECT_FALSE(config.GetShopCodes().contains(404));
    EXPECT_EQ(config.Ogolne.Godz, 24);          // not a number: an hour never reached
    EXPECT_EQ(config.Ogolne.IndywMag, 0);       // a store's key, not a head office's
    EXPECT_EQ(config.GetShopName(0), QStringLiteral("Centrala"));
    EXPECT_EQ(config.GetShopName(5), QStringLiteral("Sklep B"));
    EXPECT_EQ(config.GetShopName(404), QString());

    EXPECT_EQ(ShopLines(config), (QStringList{QStringLiteral("ParKodDVL#17=A17"),
                                              QStringLiteral("ParKodDVL#0=bez krzyżyka"),
                                              QStringLiteral("ParKodDVL#5=")}));
}

TEST(HeadOfficeConfiguration, WritesNoStoreKeysAndReadsBackWhatItWrote) {
    Shops shops{{{3, QStringLiteral("Sklep C")}}};
    morvan::TKonfiguracja config(shops.Loader(), QStringLiteral("/opt/morvan"));
    config.SetShopCode(3, QStringLiteral("C3"));
    config.Ogolne.KonfigFTP.Password = QStringLiteral("tajne");
    config.Ogolne.DataOstEksp = 45356;
    QStringList lines;
    morvan::BuildConfigLines(config, lines);
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = GetCfgLineName(lines, i);
        EXPECT_FALSE(name.contains(QLatin1String("Mag#")) || name == QLatin1String("ParKodDVL") ||
                     name == QLatin1String("ParIndywMag") || name == QLatin1String("ParWybranyMagazynId"))
            << name.toStdString();
        EXPECT_FALSE(lines[i].contains(QLatin1String("tajne")));
    }
    morvan::TKonfiguracja read(shops.Loader(), QStringLiteral("/opt/morvan"));
    morvan::ApplyConfigLines(read, lines);
    EXPECT_EQ(read.GetShopCode(3), QStringLiteral("C3"));
    EXPECT_EQ(read.Ogolne.KonfigFTP.Password, QStringLiteral("tajne"));
    EXPECT_EQ(read.Ogolne.DataOstEksp, 45356);
    EXPECT_EQ(read.Ogolne.EksportDir, QStringLiteral("/opt/morvan"));
}

TEST(HeadOfficeConfiguration, CodesStayWithTheirShopsWhenTheListChanges) {
    Shops shops{{{1, QStringLiteral("Apteka")}, {2, QStringLiteral("Bazar")}, {3, QStringLiteral("Centrum")}}};
    morvan::TKonfiguracja config(shops.Loader(), QStringLiteral("/opt/morvan"));
    morvan::ApplyConfigLines(config, Lines({{"ParKodDVL#1", "K1"}, {"ParKodDVL#2", "K2"}, {"ParKodDVL#3", "K3"}}));

    // Shop 1 is gone, shop 9 is new and sorts first.
    shops.now = {{9, QStringLiteral("Aaa")}, {2, QStringLiteral("Bazar")}, {3, QStringLiteral("Centrum")}};
    config.LoadShops();
    EXPECT_EQ(config.FindStoreRow(9), 0);
    EXPECT_EQ(config.GetShopCode(9), QString());
    EXPECT_EQ(config.GetShopCode(2), QStringLiteral("K2"));
    EXPECT_EQ(config.GetShopCode(3), QStringLiteral("K3"));
    EXPECT_EQ(ShopLines(config), (QStringList{QStringLiteral("ParKodDVL#9="), QStringLiteral("ParKodDVL#2=K2"),
                                              QStringLiteral("ParKodDVL#3=K3")}));
    // The code of the shop that went is still there when it comes back.
    shops.now.push_back({1, QStringLiteral("Zielony")});
    config.LoadShops();
    EXPECT_EQ(config.GetShopCode(1), QStringLiteral("K1"));
}

TEST(HeadOfficeConfiguration, NoShopsNoShopLines) {
    Shops shops;
    morvan::TKonfiguracja config(shops.Loader(), QStringLiteral("/opt/morvan"));
    EXPECT_TRUE(ShopLines(config).isEmpty());
    EXPECT_FALSE(config.SetShopCode(1, QStringLiteral("X")));
}

}  // namespace
