// library/contractors/currencies/receipt_currency_lines.h
#pragma once

#include "library/base/modules/context.h"
#include "library/base/modules/root_module.h"
#include "platform/foundation/query.h"

// The payments of one receipt in foreign currencies: per line the currency, the amount paid in it, the rate used
// and the same amount in the receipt's own currency. The receipt record owns one of these, loads it from its own
// rows (ParWaluta) or from the head office's copy of a shop's receipt (SklepParWaluta), and stores it with every
// save of the receipt.
class TDmORXParWaluty : public TDmORXWDBase {
public:
    TDmORXParWaluty(QObject* owner, TORXKontekst* wykazy);
    ~TDmORXParWaluty() override;

    // One row per currency line (WalId, WalKwota, Kurs, ParKwota), in the order loaded; rows put here are what
    // Zapisz stores.
    TKMQuery QWaluty;

    // Empties the lines.
    void Wyczysc();
    // The lines of a receipt of this database, by currency.
    void Wczytaj(int parId);
    // The lines of a shop's receipt from the head office's copy.
    void WczytajSklep(int sklepId, int sklepParId);

    int PobierzLiczbe() const;
    // Each moves to row `n` (from 0). Amounts are read with 2 decimals, the rate with 4.
    int PobierzWalId(int n);
    long double PobierzWalKwote(int n);
    long double PobierzKurs(int n);
    long double PobierzParKwote(int n);

    // Replaces the stored lines of the receipt by the rows of QWaluty. Opens no transaction: the receipt's save
    // runs it inside its own, so that a failure takes the deletion back with the rest. Raises 2006 for a value
    // beyond the write limit.
    void Zapisz(int parId);

private:
    void Otworz(const QString& sql, const TMQueryParams& params);

    TORXKontekst* wykazy_;
    TMField* walId_;
    TMField* walKwota_;
    TMField* kurs_;
    TMField* parKwota_;
};
