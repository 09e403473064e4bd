// exporters/service_engine/daily_file_queries.cpp
#include "exporters/service_engine/daily_file_queries.h"

namespace {

// "(select top 1 <column> from <from> where <where>)" in the dialect's form.
QString FirstValue(const TORXSqlDialect& sql, const QString& column, const QString& from, const QString& where) {
    return QStringLiteral("(select %1%2 from %3 where %4%5)").arg(sql.Top(1), column, from, where, sql.Limit(1));
}

}  // namespace

QString TDailyFileQueries::Goods(const TORXSqlDialect&) const {
    return QStringLiteral(
        "select T.TowId, T.Kod, T.Nazwa as NazwaTow, Jm.Nazwa as NazwaJM, T.Stawka, T.AsId, A.Nazwa as NazwaAs, "
        "T.Indeks2 from Towar T, JM Jm, Asort A where Jm.JMId = T.JMId and A.AsId = T.AsId order by T.TowId");
}

QString TDailyFileQueries::Plu(const TORXSqlDialect&) const {
    return QStringLiteral("select TowId, PrefPLU from KodDod where Kolejnosc=1");
}

QString TStoreDailyFileQueries::WarehouseFilter(const QString& column) const {
    return magId_ < 0 ? QString() : QStringLiteral(" and %1 = %2").arg(column).arg(magId_);
}

QString TStoreDailyFileQueries::Sales(const TORXSqlDialect& sql, TDateTime day) const {
    // Within a goods item the lines keep the order of their documents, so every run groups them alike.
    return QStringLiteral("select PD.TowId, %1 as Kod, PD.IloscPlus - PD.IloscMinus as Ilosc, %2 as CenaDet, "
                          "PD.CenaPoRab, PD.Stawka, PD.Wartosc, PD.CenaMag, D.TypDok "
                          "from Dok D, PozDok PD "
                          "where PD.DokId = D.DokId and D.TypDok in (20, 21, 8) and D.Aktywny <> 0 and D.Data = %3%4 "
                          "order by PD.TowId, D.DokId, PD.Kolejnosc")
        .arg(FirstValue(sql, QStringLiteral("T.Kod"), QStringLiteral("Towar T"), QStringLiteral("T.TowId = PD.TowId")),
             FirstValue(sql, QStringLiteral("T.CenaDet"), QStringLiteral("Towar T"),
                        QStringLiteral("T.TowId = PD.TowId")),
             sql.DayLiteral(day), WarehouseFilter(QStringLiteral("D.MagId")));
}

QString TStoreDailyFileQueries::Purchases(const TORXSqlDialect& sql, TDateTime day) const {
    // The last line of a group gives its price: the lines keep the order of their documents.
    return QStringLiteral("select T.TowId, T.Kod, %1 as NIP, PD.IloscPlus - PD.IloscMinus as Ilosc, PD.CenaPoRab, "
                          "PD.Wartosc, PD.TypPoz, D.TypDok "
                          "from Towar T, Dok D, DokKontr DK, PozDok PD "
                          "where PD.DokId = D.DokId and D.DokId = DK.DokId and T.TowId = PD.TowId "
                          "and D.TypDok in (2, 4) and D.Aktywny <> 0 and D.Data = %2%3 "
                          "order by T.TowId, %4, D.DokId, PD.Kolejnosc")
        .arg(FirstValue(sql, QStringLiteral("K.NIP"), QStringLiteral("Kontrahent K"),
                        QStringLiteral("K.KontrId = DK.KontrId")),
             sql.DayLiteral(day), WarehouseFilter(QStringLiteral("D.MagId")),
             sql.OrderItem(QStringLiteral("NIP"), false));
}

QString TStoreDailyFileQueries::GoodsOfDay(const TORXSqlDialect& sql, TDateTime day) const {
    // Only the ids matter: PostgreSQL hands each goods item over once instead of once per document line, which on
    // a large day is a few times fewer rows to read.
    const QString select = sql.Dialect() == TMSqlDialect::PostgreSQL ? QStringLiteral("select distinct")
                                                                     : QStringLiteral("select");
    return QStringLiteral("%3 PD.TowId from Dok D, PozDok PD, Towar T "
                          "where PD.DokId = D.DokId and PD.TowId = T.TowId "
                          "and D.TypDok in (20, 21, 2, 8, 4) and D.Aktywny <> 0 and D.Data = %1%2 "
                          "order by PD.TowId")
        .arg(sql.DayLiteral(day), WarehouseFilter(QStringLiteral("D.MagId")), select);
}

QString TStoreDailyFileQueries::Stock(const TORXSqlDialect&) const {
    return QStringLiteral("select T.TowId, T.Kod, T.CenaEw, "
                          "(select sum(I.StanMag) from Istw I where I.TowId = T.TowId%1) as StanMag "
                          "from Towar T order by T.TowId")
        .arg(WarehouseFilter(QStringLiteral("I.MagId")));
}

std::array<QString, kDailyFileBizSteps> TStoreDailyFileQueries::Biz(const TORXSqlDialect& sql, TDateTime day) const {
    const QString dayLiteral = sql.DayLiteral(day);
    const QString documents = QStringLiteral(" and D.Data = %1%2").arg(dayLiteral, WarehouseFilter(QStringLiteral("D.MagId")));
    // A receipt belongs to the day from its midnight up to, not including, the next midnight; in per-store mode
    // to the warehouse of its register.
    const QString receiptsFrom = magId_ < 0 ? QStringLiteral("Paragon P") : QStringLiteral("Paragon P, Kasa K");
    const QString receiptsWhere =
        QStringLiteral("P.Aktywny <> 0 and P.DataCzas >= %1 and P.DataCzas < %2%3")
            .arg(dayLiteral, sql.DayLiteral(day + 1),
                 magId_ < 0 ? QString() : QStringLiteral(" and K.KasaId = P.KasaId") + WarehouseFilter(QStringLiteral("K.MagId")));

    const QString purchases =
        QStringLiteral("select sum(D.Netto) as Netto from Dok D where D.Aktywny = 1 and D.TypDok in (%1)") + documents;
    const QString sales = QStringLiteral("select sum(D.Razem) as BruttoDet, sum(D.NettoMag) as NettoMag from Dok D "
                                         "where D.Aktywny <> 0 and D.TypDok in (%1)") +
                          documents;
    return {
        purchases.arg(2),
        purchases.arg(4),
        sales.arg(QStringLiteral("20, 21")),
        sales.arg(8),
        QStringLiteral("select count(1) as Ile from Dok D where D.Aktywny <> 0 and D.TypDok in (21)") + documents,
        QStringLiteral("select count(1) as Ile from Dok D, PozDok PD where PD.DokId = D.DokId and D.Aktywny <> 0 "
                       "and D.TypDok in (21)") +
            documents,
        QStringLiteral("select count(1) as Ile from %1 where %2 and P.TypPar = 0").arg(receiptsFrom, receiptsWhere),
        QStringLiteral("select sum(P.IloscPoz) as Ile from %1 where %2").arg(receiptsFrom, receiptsWhere),
    };
}
