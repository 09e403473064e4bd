// library/contractors/currencies/receipt_currency_lines.cpp
#include "library/contractors/currencies/receipt_currency_lines.h"

#include "library/common/helpers/number_helpers.h"
#include "platform/database/connection.h"

TDmORXParWaluty::TDmORXParWaluty(QObject* owner, TORXKontekst* wykazy) : TDmORXWDBase(owner), wykazy_(wykazy) {
    QWaluty.SetCachedUpdates(true);
    walId_ = QWaluty.Fields().Add(QStringLiteral("WalId"), TMFieldType::ftInteger);
    walKwota_ = QWaluty.Fields().Add(QStringLiteral("WalKwota"), TMFieldType::ftExtended);
    kurs_ = QWaluty.Fields().Add(QStringLiteral("Kurs"), TMFieldType::ftExtended);
    parKwota_ = QWaluty.Fields().Add(QStringLiteral("ParKwota"), TMFieldType::ftExtended);
    Wyczysc();
}

TDmORXParWaluty::~TDmORXParWaluty() { QWaluty.Close(); }

void TDmORXParWaluty::Wyczysc() { Otworz(QString(), {}); }

void TDmORXParWaluty::Otworz(const QString& sql, const TMQueryParams& params) {
    QWaluty.Close();
    wykazy_->GetBazaDanych()->PowiazQuery(QWaluty);
    QWaluty.GetSQL() = sql;
    QWaluty.Params() = params;
    QWaluty.SetOpenEmpty(sql.isEmpty());
    QWaluty.Open();
}

void TDmORXParWaluty::Wczytaj(int parId) {
    Otworz(QStringLiteral("select * from ParWaluta\r\nwhere ParId = $1\r\norder by WalId asc"),
           {TMQueryParam::Integer(parId)});
}

void TDmORXParWaluty::WczytajSklep(int sklepId, int sklepParId) {
    Otworz(QStringLiteral("select * from SklepParWaluta\r\nwhere SklepId = $1\r\nand   SklepParId = $2\r\n"
                          "order by SklepId asc, SklepWalId asc"),
           {TMQueryParam::Integer(sklepId), TMQueryParam::Integer(sklepParId)});
}

int TDmORXParWaluty::PobierzLiczbe() const { return QWaluty.GetCount(); }

int TDmORXParWaluty::PobierzWalId(int n) {
    QWaluty.SetPosition(n);
    return walId_->GetIsNull() ? -1 : walId_->GetAsInteger();
}

long double TDmORXParWaluty::PobierzWalKwote(int n) {
    QWaluty.SetPosition(n);
    return PobierzKwoteZPola(*walKwota_, 2);
}

long double TDmORXParWaluty::PobierzKurs(int n) {
    QWaluty.SetPosition(n);
    return PobierzKursZPola(*kurs_);
}

long double TDmORXParWaluty::PobierzParKwote(int n) {
    QWaluty.SetPosition(n);
    return PobierzKwoteZPola(*parKwota_, 2);
}

void TDmORXParWaluty::Zapisz(int parId) {
    TORXBazaDanych& db = *wykazy_->GetBazaDanych();
    const int liczba = PobierzLiczbe();
    const QString id = QString::number(parId);
    db.ExecSQL(QStringLiteral("delete from ParWaluta where ParId = $1"), {id});
    for (int i = 0; i < liczba; ++i) {
        // Every value is converted before anything of the row is written, so a bad one stops the save whole.
        const TORXParameters wartosci = {id, QString::number(PobierzWalId(i)),
                                         FormatujKwoteDlaBazy(PobierzWalKwote(i)), FormatujKursDlaBazy(PobierzKurs(i)),
                                         FormatujKwoteDlaBazy(PobierzParKwote(i))};
        db.ExecSQL(QStringLiteral("insert into ParWaluta (ParId, WalId, WalKwota, Kurs, ParKwota)\r\n"
                                  "values ($1, $2, $3, $4, $5)"),
                   wartosci);
    }
}
