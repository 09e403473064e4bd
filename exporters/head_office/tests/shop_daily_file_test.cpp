// exporters/head_office/tests/shop_daily_file_test.cpp
#include "exporters/head_office/shop_daily_file_queries.h"

#include "exporters/head_office/tests/head_office_fixture.h"
#include "exporters/service_engine/daily_file.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/database/connection.h"
#include "platform/testing/source_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using namespace head_office_fixture;

TDateTime DayOf(const QDate& date) { return DateTimeFromQDate(date); }

TEST(ShopQueriesInTSql, ReadOnlyTheShopsCopiesThroughItsOwnLinks) {
    const TORXSqlDialect tsql(ORXDatabaseType::MsSql);
    const TShopDailyFileQueries shop(17);
    EXPECT_EQ(shop.Sales(tsql, DayOf(kDay)),
              QStringLiteral("select (select top 1 T.TowId from Towar T, SklepTowar ST where T.TowId = ST.TowId and "
                             "ST.SklepTowId = SPD.SklepTowId and ST.SklepId = SPD.SklepId) as TowId, (select top 1 "
                             "T.Kod from Towar T, SklepTowar ST where T.TowId = ST.TowId and ST.SklepTowId = "
                             "SPD.SklepTowId and ST.SklepId = SPD.SklepId) as Kod, SPD.IloscPlus - SPD.IloscMinus as "
                             "Ilosc, SPD.CenaDet, SPD.CenaPoRab, SPD.Stawka, SPD.Wartosc, SPD.CenaMag, SD.TypDok from "
                             "SklepDok SD, SklepPozDok SPD where SD.TypDok in (20, 21, 8) and SD.Aktywny <> 0 and "
                             "SPD.SklepDokId = SD.SklepDokId and SPD.SklepId = SD.SklepId and SD.Data = '20240305' "
                             "and SD.SklepId = 17 order by TowId, SD.SklepDokId, SPD.Kolejnosc"));
    EXPECT_EQ(shop.Stock(tsql),
              QStringLiteral("select T.TowId, T.Kod, T.CenaEw, (select sum(SI.StanMag) from SklepIstw SI, SklepTowar "
                             "ST where SI.SklepTowId = ST.SklepTowId and SI.SklepId = ST.SklepId and ST.TowId = "
                             "T.TowId and SI.SklepId = 17) as StanMag from Towar T order by T.TowId"));
    EXPECT_EQ(shop.Biz(tsql, DayOf(kDay))[bizReceipts],
              QStringLiteral("select count(1) as Ile from SklepParagon SP where SP.Aktywny <> 0 and SP.DataCzas >= "
                             "'20240305' and SP.DataCzas < '20240306' and SP.SklepId = 17 and SP.TypPar = 0"));
    // Goods and PLU prefixes are the head office's own, as a store's.
    EXPECT_EQ(shop.Goods(tsql), TStoreDailyFileQueries().Goods(tsql));
    EXPECT_EQ(shop.Plu(tsql), TStoreDailyFileQueries().Plu(tsql));
}

const TDateTime kStart = DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 6), QTime(6, 7, 8)));

struct ShopCase {
    const char* name;
    int sklepId;
    const char* code;
    int todayOffset;
    const char* literal;  // the expected file, in this folder
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopDailyFile : public DatabaseTest, public testing::WithParamInterface<ShopCase> {
protected:
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder_;
    QStringList log_;
};

// The files as worked out by hand from the fixture's rows (the machine's name and the export folder stand as
// <OS_NAME> and <SCIEZKA_EXP>). Values worth a second look:
// - Alfa: SPR|0 is the line whose shop goods record has no head-office goods; it describes no goods item, so
//   IL_TOW counts goods 1 and 2 only. CENA_S is the line's retail price with VAT (2.00 × 1.23), not the head
//   office's price of the goods (2.10). The cancelled receipt document, the receipt at the next midnight and
//   Gamma's rows of the same shop-side ids are left out: BIZ counts one receipt document and one receipt.
// - Beta: no documents on the day; its stock of goods 2 (linked through its own goods record 7).
// - Alfa eight days back: no stock, so MAG has only its header and IL_MAG is 0.
TEST_P(ShopDailyFile, IsTheLiteralFile) {
    Seed([this](const QString& sql) { exec(sql); });
    QByteArray literal = Read(TestSourceDir() + QStringLiteral("/exporters/head_office/tests/") +
                              QString::fromLatin1(GetParam().literal));
    ASSERT_FALSE(literal.isEmpty());
    QString os;
    GetOsName(os);
    literal.replace("<OS_NAME>", os.toUtf8()).replace("<SCIEZKA_EXP>", folder_.path().toUtf8());

    TDailyFileWriter writer(db(), [this](const QString& line) { log_ << line; });
    int ticks = 0;
    writer.SetClock([&ticks] { return kStart + ticks++ / 86400.0; });
    writer.SetQueries(std::make_unique<TShopDailyFileQueries>(GetParam().sklepId));
    TDailyFileSettings settings;
    settings.EksportDir = folder_.path();
    settings.KodSklepu = QString::fromLatin1(GetParam().code);
    settings.Zgody.fill(1);
    settings.Wersja = QStringLiteral("7.1.0.0");
    settings.NazwaSklepu = QStringLiteral("Sklep %1").arg(GetParam().sklepId);
    const TDailyFileResult result =
        writer.Build(DayOf(kDay), DayOf(kDay.addDays(GetParam().todayOffset)), settings);

    ASSERT_TRUE(result.Ok) << log_.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QFileInfo(result.Path).fileName(),
              QStringLiteral("PSHD_%1_HD0001_20240305_060708.DAT").arg(settings.KodSklepu));
    EXPECT_EQ(Read(result.Path).toStdString(), literal.toStdString());
    EXPECT_EQ(log_, QStringList{QStringLiteral("Wygenerowano plik raportu ze sklepu Sklep %1 za dzień 05.03.2024")
                                    .arg(GetParam().sklepId)});
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopDailyFile,
                         testing::Values(ShopCase{"Alfa", kAlfa, "A100", 1, "shop_alfa.dat"},
                                         ShopCase{"BetaWithoutDocuments", kBeta, "B200", 1, "shop_beta.dat"},
                                         ShopCase{"AlfaEightDaysBack", kAlfa, "A100", 8,
                                                  "shop_alfa_eight_days_back.dat"}),
                         [](const testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

TEST_F(ShopDailyFile, FailedQueryFailsTheShopsBuildNamingTheQuery) {
    Seed([this](const QString& sql) { exec(sql); });
    exec(QStringLiteral("alter table SklepKontr rename to SklepKontrX"));
    TDailyFileWriter writer(db(), [this](const QString& line) { log_ << line; });
    writer.SetQueries(std::make_unique<TShopDailyFileQueries>(kAlfa));
    TDailyFileSettings settings;
    settings.EksportDir = folder_.path();
    settings.KodSklepu = QStringLiteral("A100");
    settings.Zgody.fill(1);
    settings.NazwaSklepu = QStringLiteral("Sklep Alfa");
    EXPECT_FALSE(writer.Build(DayOf(kDay), DayOf(kDay.addDays(1)), settings).Ok);
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
    ASSERT_EQ(log_.size(), 2);
    EXPECT_TRUE(log_[0].startsWith(QStringLiteral("Błąd (zapytanie o zakupy dnia): "))) << log_[0].toStdString();
    EXPECT_EQ(log_[1], QStringLiteral("Wygenerowanie pliku ze sklepu Sklep Alfa za dzień 05.03.2024 nie powiodło się"));
}

}  // namespace
