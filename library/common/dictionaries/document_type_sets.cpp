// library/common/dictionaries/document_type_sets.cpp
#include "library/common/dictionaries/document_type_sets.h"

#include "library/common/dictionaries/dictionary_tables.h"
#include "platform/foundation/number_tools.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>

using namespace OrxDictionaries;

namespace {

constexpr int kParkedOffset = 10000;
constexpr int kInvalidType = 999;
constexpr long double kReceiptInvoiceLimit = 450.00L;

bool Holds(std::span<const int> codes, int typDok) { return std::binary_search(codes.begin(), codes.end(), typDok); }

bool IsTypeCode(int value) { return value >= 1 && value <= 999; }

}  // namespace

int RozkodujTypDok(int& typDok, int zapisanyTypDok)
{
    typDok = kInvalidType;
    if (zapisanyTypDok >= kParkedOffset) {
        const int code = zapisanyTypDok - kParkedOffset;
        if (!IsTypeCode(code))
            return 0;
        typDok = code;
        return 1;
    }
    if (IsTypeCode(zapisanyTypDok))
        typDok = zapisanyTypDok;
    return 0;
}

int ZakodujTypDok(int zaparkowany, int typDok)
{
    if (zaparkowany != 1)
        return typDok;
    // No range test on the code: a code beyond the type range wraps rather than overflowing, and the stored
    // value then decodes as invalid.
    return static_cast<int>(static_cast<std::uint32_t>(typDok) + static_cast<std::uint32_t>(kParkedOffset));
}

bool CzyTypDokZKontrahentem(int typDok) { return Holds(TypesWithContractor(), typDok); }
bool CzyTypDokZBlokada(int typDok) { return !Holds(TypesWithoutLock(), typDok); }
bool CzyTypDokWolnyOdZamknieciaOkresu(int typDok) { return Holds(TypesFreeOfClosedPeriod(), typDok); }
bool CzyTypDokWolnyOdZamknieciaOkresuFifo(int typDok) { return Holds(TypesFreeOfClosedPeriodFifo(), typDok); }
bool CzyTypDokDlaOdbiorcy(int typDok) { return Holds(TypesForCustomer(), typDok); }

QString PobierzListeTypowFaktur()
{
    QStringList codes;
    for (int code = 31; code <= 40; ++code)
        codes << QString::number(code);
    return codes.join(QStringLiteral(", "));
}

bool IsInvoiceType(int typDok)
{
    return (typDok >= 31 && typDok <= 34) || typDok == 36 || typDok == 37;
}

bool IsSalesInvoiceType(int typDok) { return typDok >= 33 && typDok <= 38; }

bool IsReceiptTotalInvoiceable(long double razem)
{
    // Both amounts at 2 decimals and their difference at 3, so a total that rounds to 450.00 is within the limit.
    const long double difference =
        TxfTools::Round(TxfTools::Round(razem, 2) - TxfTools::Round(kReceiptInvoiceLimit, 2), 3);
    return !(difference > 0);
}
