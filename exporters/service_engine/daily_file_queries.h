// exporters/service_engine/daily_file_queries.h
#pragma once

#include "platform/database/sql_dialect.h"
#include "platform/foundation/date_time.h"

#include <QString>

#include <array>

// The SQL of the daily data file. The writer is one; what it reads differs: a store reads its own documents
// (optionally of one warehouse), a head office reads the copies of one shop's documents. Each source answers the
// same questions with the same result columns, in the dialect of the connection:
//
//   Sales         TowId, Kod, Ilosc, CenaDet, CenaPoRab, Stawka, Wartosc, CenaMag, TypDok   ordered by TowId
//   Purchases     TowId, Kod, NIP, Ilosc, CenaPoRab, Wartosc, TypPoz, TypDok              ordered by TowId, NIP
//   Goods         TowId, Kod, NazwaTow, NazwaJM, Stawka, AsId, NazwaAs, Indeks2           ordered by TowId
//   GoodsOfDay    TowId (an id may repeat)                                                ordered by TowId
//   Stock         TowId, Kod, CenaEw, StanMag                                             ordered by TowId
//   Plu           TowId, PrefPLU
//   Biz           eight one-row statements, see TDailyFileBizStep
//
// The day is the data day (a whole day); a day's receipts are those from its midnight up to, not including, the
// next midnight.

// The eight statements of the day's totals, in the order they run.
enum TDailyFileBizStep {
    bizPurchases,          // Netto: net purchases (document type 2)
    bizPurchaseReturns,    // Netto: the same of type 4, subtracted
    bizSales,              // BruttoDet, NettoMag: gross sales and sales at purchase prices (types 20, 21)
    bizSalesReturns,       // BruttoDet, NettoMag: the same of type 8, subtracted
    bizReceiptDocuments,   // Ile: receipts kept as documents (type 21)
    bizReceiptDocumentLines,  // Ile: their lines
    bizReceipts,           // Ile: receipts of the registers (ordinary sales only)
    bizReceiptLines,       // Ile: the lines of the registers' receipts
};
inline constexpr int kDailyFileBizSteps = 8;

class TDailyFileQueries {
public:
    virtual ~TDailyFileQueries() = default;

    virtual QString Sales(const TORXSqlDialect& sql, TDateTime day) const = 0;
    virtual QString Purchases(const TORXSqlDialect& sql, TDateTime day) const = 0;
    virtual QString GoodsOfDay(const TORXSqlDialect& sql, TDateTime day) const = 0;
    virtual QString Stock(const TORXSqlDialect& sql) const = 0;
    virtual std::array<QString, kDailyFileBizSteps> Biz(const TORXSqlDialect& sql, TDateTime day) const = 0;

    // Every goods item with its unit and assortment group (goods lacking either row are not listed).
    virtual QString Goods(const TORXSqlDialect& sql) const;
    // The PLU prefixes of every goods item: its first additional code's. At most one row per item, as an item
    // numbers its codes uniquely; an item without a first code has no row. One statement for all items, where
    // a look-up per item would cost a round trip to the server for each goods item described.
    virtual QString Plu(const TORXSqlDialect& sql) const;
};

// A store's own documents, stock and receipts; with a warehouse id (per-store mode) only those of that
// warehouse. The goods and PLU statements are never limited.
class TStoreDailyFileQueries : public TDailyFileQueries {
public:
    explicit TStoreDailyFileQueries(int magId = -1) : magId_(magId) {}

    int GetMagId() const { return magId_; }

    QString Sales(const TORXSqlDialect& sql, TDateTime day) const override;
    QString Purchases(const TORXSqlDialect& sql, TDateTime day) const override;
    QString GoodsOfDay(const TORXSqlDialect& sql, TDateTime day) const override;
    QString Stock(const TORXSqlDialect& sql) const override;
    std::array<QString, kDailyFileBizSteps> Biz(const TORXSqlDialect& sql, TDateTime day) const override;

private:
    // " and <column> = <id>" in per-store mode, else nothing.
    QString WarehouseFilter(const QString& column) const;

    int magId_;
};
