// exporters/head_office/shop_daily_file_queries.h
#pragma once

#include "exporters/service_engine/daily_file_queries.h"

// One shop's data as a head office holds it: the copies of the shop's documents, lines, stock and receipts (the
// Sklep* tables, each row tagged with the shop's SklepId), read through the links of the shop's goods and
// contractors to the head office's own (SklepTowar, SklepKontr of the same shop). A shop row reaches a head-office
// goods item or contractor only through the links of its own shop.
//
// The retail price of a sales line (CenaDet) is the line's own: the head office does not know the price the shop
// had set on its goods that day. A line whose shop goods record has no head-office goods gives an empty TowId and
// Kod in sales and purchases; such a line describes no goods item.
class TShopDailyFileQueries : public TDailyFileQueries {
public:
    explicit TShopDailyFileQueries(int sklepId) : sklepId_(sklepId) {}

    int GetSklepId() const { return sklepId_; }

    QString Sales(const TORXSqlDialect& sql, TDateTime day) const override;
    QString Purchases(const TORXSqlDialect& sql, TDateTime day) const override;
    QString GoodsOfDay(const TORXSqlDialect& sql, TDateTime day) const override;
    QString Stock(const TORXSqlDialect& sql) const override;
    std::array<QString, kDailyFileBizSteps> Biz(const TORXSqlDialect& sql, TDateTime day) const override;

private:
    // " and SD.Data = <day> and SD.SklepId = <shop>": the shop's documents of the day.
    QString DocumentsOfDay(const TORXSqlDialect& sql, TDateTime day) const;

    int sklepId_;
};
