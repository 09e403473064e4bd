// library/common/dictionaries/document_type_sets.h
#pragma once

#include "platform/foundation/integer_sets.h"

#include <QString>
#include <cstddef>

// Sets over the codes 1..999. Lists hand them out by value: a copy is independent of its source.
template <class TSelf>
class TORXBoundedCodeSet : public TMacSet {
public:
    static constexpr int Low = 1;
    static constexpr int High = 999;

    TORXBoundedCodeSet() : TMacSet(Low, High) {}
    // Takes the values of any bounded set; raises EMException when it holds a value outside 1..999.
    TORXBoundedCodeSet(const TMacSet& other) : TMacSet(Low, High) { CopyValues(other); }
    TORXBoundedCodeSet(const TORXBoundedCodeSet& other) : TORXBoundedCodeSet(static_cast<const TMacSet&>(other)) {}

    TSelf& operator=(const TMacSet& other)
    {
        CopyValues(other);
        return self();
    }
    TSelf& operator=(const TORXBoundedCodeSet& other) { return *this = static_cast<const TMacSet&>(other); }

    // Adds a code; raises EMException for a code outside 1..999. Returns the set so that includes chain.
    TSelf& Include(int code)
    {
        IncludeValue(code);
        return self();
    }
    bool CzyZawiera(int code) const { return ContainsValue(code); }
    TSelf& Clear()
    {
        TMacSet::Clear();
        return self();
    }

private:
    TSelf& self() { return static_cast<TSelf&>(*this); }
};

// The document types a document list shows.
class TORXTypyDokumentow : public TORXBoundedCodeSet<TORXTypyDokumentow> {
public:
    using TORXBoundedCodeSet::TORXBoundedCodeSet;
    using TORXBoundedCodeSet::operator=;
    TORXTypyDokumentow() = default;
    TORXTypyDokumentow(const TORXTypyDokumentow&) = default;
    TORXTypyDokumentow& operator=(const TORXTypyDokumentow& other)
    {
        CopyValues(other);
        return *this;
    }
};

// The document text meanings whose text columns ("Tekst" and the meaning) a document list shows or reads.
class TORXZnaczeniaTekstu : public TORXBoundedCodeSet<TORXZnaczeniaTekstu> {
public:
    using TORXBoundedCodeSet::TORXBoundedCodeSet;
    using TORXBoundedCodeSet::operator=;
    TORXZnaczeniaTekstu() = default;
    TORXZnaczeniaTekstu(const TORXZnaczeniaTekstu&) = default;
    TORXZnaczeniaTekstu& operator=(const TORXZnaczeniaTekstu& other)
    {
        CopyValues(other);
        return *this;
    }
};

// A parked document stores its type as 10000 + code. Gives 1 for a parked document's stored value, else 0; the
// code receives the type code, or 999 when the stored value is neither form (0, negative, 1000..10000, 11000
// and above).
int RozkodujTypDok(int& typDok, int zapisanyTypDok);
// The value to store: 10000 + code for a mark of 1, the code itself for any other mark.
int ZakodujTypDok(int zaparkowany, int typDok);

// Documents tied to a contractor.
bool CzyTypDokZKontrahentem(int typDok);
// Whether a document list reads the lock column for the type: every type but the few that have none.
bool CzyTypDokZBlokada(int typDok);
// Types that may be saved with a date inside the closed accounting period without the user's right to do so.
bool CzyTypDokWolnyOdZamknieciaOkresu(int typDok);
// The same when FIFO prices form the stock price.
bool CzyTypDokWolnyOdZamknieciaOkresuFifo(int typDok);
// Documents issued to a customer.
bool CzyTypDokDlaOdbiorcy(int typDok);

// The invoice type codes 31..40 as "31, 32, ..., 40", for SQL in-lists.
QString PobierzListeTypowFaktur();

// Invoice types by code alone: purchase and sales invoices and their corrections (31-34, 36, 37), and the sales
// invoices (33-38).
bool IsInvoiceType(int typDok);
bool IsSalesInvoiceType(int typDok);
// A fiscal receipt (type 21) counts as an invoice when its gross total is at most 450.00 and it carries the
// buyer's tax number.
inline constexpr int kFiscalReceiptType = 21;
inline constexpr int kBuyerTaxNumberMeaning = 120;
bool IsReceiptTotalInvoiceable(long double razem);

namespace OrxDocumentTypeDetail {
template <class TDokument>
bool IsInvoicedReceipt(int typDok, TDokument& dokument)
{
    if (typDok != kFiscalReceiptType || !IsReceiptTotalInvoiceable(dokument.GetRazem()))
        return false;
    QString nip;
    dokument.GetTekst(kBuyerTaxNumberMeaning, nip);
    return !nip.isEmpty();
}
}  // namespace OrxDocumentTypeDetail

// The invoice tests on a document data module (anything with GetTypDok, GetRazem and GetTekst); no document is
// no invoice.
template <class TDokument>
bool CzyFaktura(TDokument* dokument)
{
    if (dokument == nullptr)
        return false;
    const int typDok = dokument->GetTypDok();
    return IsInvoiceType(typDok) || OrxDocumentTypeDetail::IsInvoicedReceipt(typDok, *dokument);
}
inline bool CzyFaktura(std::nullptr_t) { return false; }

template <class TDokument>
bool CzyFakturaSprzedazy(TDokument* dokument)
{
    if (dokument == nullptr)
        return false;
    const int typDok = dokument->GetTypDok();
    return IsSalesInvoiceType(typDok) || OrxDocumentTypeDetail::IsInvoicedReceipt(typDok, *dokument);
}
inline bool CzyFakturaSprzedazy(std::nullptr_t) { return false; }
