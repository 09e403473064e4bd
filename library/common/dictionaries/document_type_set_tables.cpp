// library/common/dictionaries/document_type_set_tables.cpp
// Generated once from the dictionary tables; edit the rows here.
#include "library/common/dictionaries/dictionary_tables.h"

#include <iterator>

namespace OrxDictionaries {
namespace {

// CzyTypDokZKontrahentem is true for these codes (ascending): OBR_OPAK, PZ, MP, ZW_DOST, WZ, MW, ZW_ODB, REKL,
// ROZB_DOST, WYMIANA, FAKT_DOST, FAKT_KOR_DOST, FAKT_ODB, FAKT_KOR_ODB, FAKT_FORM, FAKT_KOR_FORM,
// FAKT_PRO_FORMA, KARTA_PRZEW, ZAM_ODB, PLATN, DOST_PRASY, ROZL_PRASY, DOST_PAL, PLATN_BANK, ZAP_ZAM_ODB.
constexpr int kWithContractor[] = {
    1, 2, 3, 4, 5, 6, 7, 24, 26, 27, 31, 32, 33, 34, 36, 37, 40, 44, 49, 51, 81, 82, 91, 121, 125
};
static_assert(std::size(kWithContractor) == 25);

// CzyTypDokZBlokada is false for these codes (ascending): BLOK, BO, REM_ZAMR, PRZEC_ZAMR, PAR_DF.
constexpr int kWithoutLock[] = {13, 14, 17, 19, 21};
static_assert(std::size(kWithoutLock) == 5);

// CzyTypDokWolnyOdZamknieciaOkresu is true for these codes (ascending): BO, KWOTY_W_WALUCIE, BIL_OPAK,
// WSK_DOK_SKL, KOL_FIFO, FIFO_KOR, WYN_NAPR_STAN, BO_PKT_LOJ.
constexpr int kFreeOfClosedPeriod[] = {14, 29, 30, 65, 68, 69, 74, 89};
static_assert(std::size(kFreeOfClosedPeriod) == 8);

// CzyTypDokWolnyOdZamknieciaOkresuFifo is true for these codes (ascending): BO, KWOTY_W_WALUCIE, BIL_OPAK,
// FAKT_DOST, FAKT_KOR_DOST, WSK_DOK_SKL, KOL_FIFO, FIFO_KOR, WYN_NAPR_STAN, BO_PKT_LOJ, ZM_PKT_LOJ.
constexpr int kFreeOfClosedPeriodFifo[] = {14, 29, 30, 31, 32, 65, 68, 69, 74, 89, 90};
static_assert(std::size(kFreeOfClosedPeriodFifo) == 11);

// CzyTypDokDlaOdbiorcy is true for these codes (ascending): WZ, ZW_ODB, FAKT_ODB, ROZB_WYD.
constexpr int kForCustomer[] = {5, 7, 33, 80};
static_assert(std::size(kForCustomer) == 4);

}  // namespace

std::span<const int> TypesWithContractor() { return kWithContractor; }
std::span<const int> TypesWithoutLock() { return kWithoutLock; }
std::span<const int> TypesFreeOfClosedPeriod() { return kFreeOfClosedPeriod; }
std::span<const int> TypesFreeOfClosedPeriodFifo() { return kFreeOfClosedPeriodFifo; }
std::span<const int> TypesForCustomer() { return kForCustomer; }

}  // namespace OrxDictionaries
