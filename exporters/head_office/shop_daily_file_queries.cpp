// exporters/head_office/shop_daily_file_queries.cpp
#include "exporters/head_office/shop_daily_file_queries.h"

namespace {

// A column of the head-office goods item linked to the line's shop goods record: NULL when there is none.
QString LinkedGoods(const TORXSqlDialect& sql, const QString& column) {
    return QStringLiteral("(select %1T.%2 from Towar T, SklepTowar ST where T.TowId = ST.TowId "
                          "and ST.SklepTowId = SPD.SklepTowId and ST.SklepId = SPD.SklepId%3)")
        .arg(sql.Top(1), column, sql.Limit(1));
}

// The lines of the shop's documents: each line with the header of its own shop.
const char kLinesOfHeaders[] = "SPD.SklepDokId = SD.SklepDokId and SPD.SklepId = SD.SklepId";

}  // namespace

QString TShopDailyFileQueries::DocumentsOfDay(const TORXSqlDialect& sql, TDateTime day) const {
    return QStringLiteral(" and SD.Data = %1 and SD.SklepId = %2").arg(sql.DayLiteral(day)).arg(sklepId_);
}

QString TShopDailyFileQueries::Sales(const TORXSqlDialect& sql, TDateTime day) const {
    // Within a goods item the lines keep the order of their documents, so every run groups them alike; lines
    // without goods sort first on every server.
    return QStringLiteral("select %1 as TowId, %2 as Kod, SPD.IloscPlus - SPD.IloscMinus as Ilosc, SPD.CenaDet, "
                          "SPD.CenaPoRab, SPD.Stawka, SPD.Wartosc, SPD.CenaMag, SD.TypDok "
                          "from SklepDok SD, SklepPozDok SPD "
                          "where SD.TypDok in (20, 21, 8) and SD.Aktywny <> 0 and %3%4 "
                          "order by %5, SD.SklepDokId, SPD.Kolejnosc")
        .arg(LinkedGoods(sql, QStringLiteral("TowId")), LinkedGoods(sql, QStringLiteral("Kod")),
             QLatin1String(kLinesOfHeaders), DocumentsOfDay(sql, day), sql.OrderItem(QStringLiteral("TowId"), false));
}

QString TShopDailyFileQueries::Purchases(const TORXSqlDialect& sql, TDateTime day) const {
    // The last line of a group gives its price: the lines keep the order of their documents.
    return QStringLiteral("select %1 as TowId, %2 as Kod, (select %3K.NIP from Kontrahent K, SklepKontr SK "
                          "where K.KontrId = SK.KontrId and SK.SklepKontrId = SD.SklepKontrId "
                          "and SK.SklepId = SD.SklepId%4) as NIP, SPD.IloscPlus - SPD.IloscMinus as Ilosc, "
                          "SPD.CenaPoRab, SPD.Wartosc, SPD.TypPoz, SD.TypDok "
                          "from SklepDok SD, SklepPozDok SPD "
                          "where SD.TypDok in (2, 4) and SD.Aktywny <> 0 and %5%6 "
                          "order by %7, %8, SD.SklepDokId, SPD.Kolejnosc")
        .arg(LinkedGoods(sql, QStringLiteral("TowId")), LinkedGoods(sql, QStringLiteral("Kod")), sql.Top(1),
             sql.Limit(1), QLatin1String(kLinesOfHeaders), DocumentsOfDay(sql, day),
             sql.OrderItem(QStringLiteral("TowId"), false), sql.OrderItem(QStringLiteral("NIP"), false));
}

QString TShopDailyFileQueries::GoodsOfDay(const TORXSqlDialect& sql, TDateTime day) const {
    // Only goods the head office has are goods of the day: an unlinked line would count a goods item that no
    // TOW line describes.
    return QStringLiteral("select distinct T.TowId from SklepDok SD, SklepPozDok SPD, SklepTowar ST, Towar T "
                          "where SD.TypDok in (20, 21, 2, 8, 4) and SD.Aktywny <> 0 and %1%2 "
                          "and ST.SklepTowId = SPD.SklepTowId and ST.SklepId = SPD.SklepId and T.TowId = ST.TowId "
                          "order by T.TowId")
        .arg(QLatin1String(kLinesOfHeaders), DocumentsOfDay(sql, day));
}

QString TShopDailyFileQueries::Stock(const TORXSqlDialect&) const {
    return QStringLiteral("select T.TowId, T.Kod, T.CenaEw, (select sum(SI.StanMag) from SklepIstw SI, SklepTowar ST "
                          "where SI.SklepTowId = ST.SklepTowId and SI.SklepId = ST.SklepId and ST.TowId = T.TowId "
                          "and SI.SklepId = %1) as StanMag from Towar T order by T.TowId")
        .arg(sklepId_);
}

std::array<QString, kDailyFileBizSteps> TShopDailyFileQueries::Biz(const TORXSqlDialect& sql, TDateTime day) const {
    const QString documents = DocumentsOfDay(sql, day);
    // A receipt belongs to the day from its midnight up to, not including, the next midnight: a receipt at
    // midnight is counted on one day only.
    const QString receipts = QStringLiteral("SP.Aktywny <> 0 and SP.DataCzas >= %1 and SP.DataCzas < %2 and SP.SklepId = %3")
                                 .arg(sql.DayLiteral(day), sql.DayLiteral(day + 1))
                                 .arg(sklepId_);
    const QString purchases =
        QStringLiteral("select sum(SD.Netto) as Netto from SklepDok SD where SD.Aktywny = 1 and SD.TypDok in (%1)") +
        documents;
    const QString sales = QStringLiteral("select sum(SD.Razem) as BruttoDet, sum(SD.NettoMag) as NettoMag "
                                         "from SklepDok SD where SD.Aktywny <> 0 and SD.TypDok in (%1)") +
                          documents;
    return {
        purchases.arg(2),
        purchases.arg(4),
        sales.arg(QStringLiteral("20, 21")),
        sales.arg(8),
        QStringLiteral("select count(1) as Ile from SklepDok SD where SD.Aktywny <> 0 and SD.TypDok in (21)") +
            documents,
        QStringLiteral("select count(1) as Ile from SklepDok SD, SklepPozDok SPD where %1 and SD.Aktywny <> 0 "
                       "and SD.TypDok in (21)")
                .arg(QLatin1String(kLinesOfHeaders)) +
            documents,
        QStringLiteral("select count(1) as Ile from SklepParagon SP where %1 and SP.TypPar = 0").arg(receipts),
        QStringLiteral("select sum(SP.IloscPoz) as Ile from SklepParagon SP where %1").arg(receipts),
    };
}
