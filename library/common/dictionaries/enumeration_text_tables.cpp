// library/common/dictionaries/enumeration_text_tables.cpp
// Generated once from the dictionary tables; edit the rows here.
#include "library/common/dictionaries/dictionary_tables.h"

#include <iterator>

namespace OrxDictionaries {
namespace {

// PobierzTekstRodzajuFakturyZakupu
constexpr TCodedText kSupplierInvoiceKind[] = {
    {0, {"return_00084", "faktura VAT"}},
    {1, {"return_00085", "rachunek (bez VAT)"}},
    {2, {"return_00086", "faktura VAT MP (mały podatnik)"}},
    {3, {"return_00087", "wewnątrzwspólnotowe nabycie towaru"}},
    {4, {"return_00088", "wewnątrzwspólnotowe nabycie 0%"}},
    {5, {"return_00089", "import spoza UE"}},
    {6, {"return_00090", "odwrotne obciążenie"}},
    {7, {nullptr, "podzielona płatność"}},
};
static_assert(std::size(kSupplierInvoiceKind) == 8);

// PobierzTekstRodzajuZakupu
constexpr TCodedText kPurchaseKind[] = {
    {0, {"return_00091", "towary handlowe"}},
    {1, {"return_00092", "reprezentacja"}},
    {2, {"return_00093", "środki trwałe"}},
    {3, {"return_00094", "VAT RR"}},
    {4, {"return_00095", "inny"}},
};
static_assert(std::size(kPurchaseKind) == 5);

// PobierzTekstRodzajuRozliczenia
constexpr TCodedText kSettlementKind[] = {
    {0, {"return_00098", "zwyczajny"}},
    {1, {"return_00099", "rozliczenia"}},
    {2, {"return_00100", "wewnętrzny"}},
};
static_assert(std::size(kSettlementKind) == 3);

// PobierzTekstPoziomuCen
constexpr TCodedText kPriceLevelText[] = {
    {1, {"return_00106", "ceny detaliczne"}},
    {2, {"return_00107", "ceny hurtowe"}},
    {3, {"return_00108", "ceny nocne"}},
    {4, {"return_00109", "ceny dodatkowe"}},
    {5, {"return_00110", "ceny ewidencyjne"}},
    {6, {"return_00111", "ceny magazynowe"}},
    {7, {"return_00112", "ceny zakupu FIFO"}},
};
static_assert(std::size(kPriceLevelText) == 7);

// PobierzNazwePoziomuCen
constexpr TCodedText kPriceLevelName[] = {
    {1, {"return_00113", "detaliczny"}},
    {2, {"return_00114", "hurtowy"}},
    {3, {"return_00115", "nocny"}},
    {4, {"return_00116", "dodatkowy"}},
    {5, {"return_00117", "ewidencyjny"}},
    {6, {"return_00118", "magazynowy"}},
    {7, {"return_00119", "FIFO"}},
};
static_assert(std::size(kPriceLevelName) == 7);

// PobierzTekstRodzajuSprzedazy
constexpr TCodedText kSalesKind[] = {
    {0, {"return_00120", "faktura VAT"}},
    {1, {"return_00121", "rachunek (bez VAT)"}},
    {2, {"return_00122", "wewnątrzwspólnotowa dostawa towarów"}},
    {3, {"return_00123", "eksport usług"}},
    {4, {"return_00124", "odwrotne obciążenie"}},
    {5, {"NazwaRodreturn_00003", "eksport towarów"}},
    {6, {nullptr, "podzielona płatność"}},
    {7, {nullptr, "faktura fiskalna"}},
};
static_assert(std::size(kSalesKind) == 8);

// PobierzTekstRodzajuFakturyOdbiorcy
constexpr TCodedText kCustomerInvoiceKind[] = {
    {0, {"return_00125", "faktura VAT"}},
    {1, {"return_00126", "rachunek (bez VAT)"}},
    {2, {"return_00127", "zwrot VAT dla podróżnych"}},
    {3, {"NazwaRodreturn_00002", "Faktura VAT do paragonu z NIP"}},
    {4, {"NazwaRodreturn_00006", "Faktura dla osoby fizycznej"}},
};
static_assert(std::size(kCustomerInvoiceKind) == 5);

// PobierzTekstPrzeznaczenia
constexpr TCodedText kPurpose[] = {
    {0, {"return_00131", "dla kontrahenta"}},
    {kAnyOtherCode, {"return_00132", "na potrzeby własne"}},
};
static_assert(std::size(kPurpose) == 2);

// PobierzTekstRodzajuDokPrzychodowego
constexpr TCodedText kIncomeDocumentShort[] = {
    {0, {"return_00138", "dok. przych. - zwroty towarów"}},
    {1, {"return_00140", "potw. zwrotów na kasach"}},
    {2, {"return_00142", "dok. przych. - uznane reklamacje"}},
    {3, {"return_00144", "oczywiste pomyłki w ewidencji"}},
    {4, {"return_00146", "dok. przych. - fiskalne wydanie prezentu"}},
};
static_assert(std::size(kIncomeDocumentShort) == 5);

// PobierzTekstRodzajuDokPrzychodowego
constexpr TCodedText kIncomeDocumentLong[] = {
    {0, {"return_00139", "dokument przychodowy - zwroty towarów"}},
    {1, {"return_00141", "potwierdzenie zwrotów na kasach"}},
    {2, {"return_00143", "dokument przychodowy - uznane reklamacje"}},
    {3, {"return_00145", "dok. przych. - oczywiste pomyłki w ewidencji"}},
    {4, {"return_00147", "dok. przych. - fiskalne wydanie prezentu"}},
};
static_assert(std::size(kIncomeDocumentLong) == 5);

// PobierzTekstStatusuReklamacji
constexpr TCodedText kComplaintStatus[] = {
    {0, {"return_00148", "przyjęta"}},
    {1, {"return_00149", "w rozpatrzeniu"}},
    {2, {"return_00150", "u rzeczoznawcy"}},
    {3, {"return_00151", "pozytywnie rozpatrzona - naprawa"}},
    {4, {"return_00152", "pozytywnie rozpatrzona - przyjęcie zwrotu"}},
    {5, {"NazwaStareturn_00013", "pozytywnie rozpatrzona - wymiana"}},
    {6, {"return_00154", "odrzucona"}},
};
static_assert(std::size(kComplaintStatus) == 7);

// PobierzTekstStatusuZamowienia
constexpr TCodedText kOrderStatus[] = {
    {0, {"return_00155", "oczekuje"}},
    {1, {"return_00156", "odrzucone"}},
    {2, {"return_00157", "potwierdzone"}},
    {3, {"return_00158", "w realizacji"}},
    {4, {"return_00159", "częściowo zrealizowane"}},
    {5, {"return_00160", "zrealizowane"}},
    {6, {"NazwaStareturn_00014", "przygotowane"}},
    {7, {"NazwaStareturn_00015", "zrealizowane - PDF z dok. realizującym na Email"}},
    {8, {nullptr, "niepotwierdzone"}},
};
static_assert(std::size(kOrderStatus) == 9);

// PobierzTekstStatusuPlanuProdukcji
constexpr TCodedText kProductionPlanStatus[] = {
    {0, {"NazwaStareturn_00003", "W przygotowaniu"}},
    {1, {"NazwaStareturn_00004", "W produkcji"}},
    {2, {"NazwaStareturn_00005", "Poprawa ilości wyprodukowanych"}},
    {3, {"NazwaStareturn_00007", "Zakończony - towar wydany"}},
    {4, {"NazwaStareturn_00006", "Zakończony"}},
    {5, {"NazwaStareturn_00016", "Produkcja składników"}},
    {6, {"NazwaStareturn_00017", "Odrzucony"}},
};
static_assert(std::size(kProductionPlanStatus) == 7);

// PobierzTekstStatusuGotowosci
constexpr TCodedText kPreparationStatus[] = {
    {0, {"NazwaStareturn_00018", "W przygotowaniu"}},
    {1, {"NazwaStareturn_00019", "Gotowy"}},
    {2, {"NazwaStareturn_00020", "Zamknięty"}},
    {3, {"NazwaStareturn_00021", "Centralny"}},
};
static_assert(std::size(kPreparationStatus) == 4);

// PobierzTekstOperacjiKasowej
constexpr TCodedText kCashOperationShort[] = {
    {0, {"return_00163", "normalna"}},
    {1, {"return_00165", "otwarcie zmiany"}},
    {2, {"return_00167", "zamknięcie zmiany"}},
    {3, {"return_00169", "zerowanie gotówki"}},
    {4, {"return_00171", "doładowanie karty"}},
    {5, {"return_00173", "rozładowanie karty"}},
    {6, {"return_00175", "zapłata za rachunek"}},
    {7, {"return_00177", "wypłata za zw. par."}},
    {8, {"return_00179", "wypłata do banku"}},
    {9, {"return_00181", "otwarcie sejfu"}},
    {10, {"return_00183", "zamknięcie sejfu"}},
    {11, {"return_00185", "wpłata do sejfu"}},
    {12, {"return_00187", "wypłata z sejfu"}},
    {13, {"return_00189", "rozliczenie sejfu"}},
    {14, {"NazwaTypreturn", "cashback"}},
    {15, {"NazwaTypreturn_00002", "doładowanie karty BonCard"}},
    {16, {"NazwaTypreturn_00004", "rachunek NRB"}},
    {17, {"NazwaTypreturn_00006", "doładowanie PaySafe"}},
    {18, {"NazwaTypreturn_00008", "doładowanie karty GiftCard"}},
    {19, {"NazwaTypreturn_00200", "Wpłata za fakturę/WZ/Zam. Odbiorcy"}},
    {20, {"NazwaTypreturn_00202", "Wypłata za fakt. kor."}},
    {21, {"NazwaTypreturn_00204", "doładowanie energetyczne"}},
};
static_assert(std::size(kCashOperationShort) == 22);

// PobierzTekstOperacjiKasowej
constexpr TCodedText kCashOperationLong[] = {
    {0, {"return_00164", "normalna wpłata / wypłata"}},
    {1, {"return_00166", "otwarcie zmiany kasjera"}},
    {2, {"return_00168", "zamknięcie zmiany kasjera"}},
    {3, {"return_00170", "zerownie stanu gotówki na drukarce"}},
    {4, {"return_00172", "doładowanie karty"}},
    {5, {"return_00174", "rozładowanie karty"}},
    {6, {"return_00176", "zapłata za rachunek"}},
    {7, {"return_00178", "wypłata za zwrot do paragonu"}},
    {8, {"return_00180", "wypłata do banku"}},
    {9, {"return_00182", "otwarcie sejfu"}},
    {10, {"return_00184", "zamknięcie sejfu"}},
    {11, {"return_00186", "wpłata do sejfu"}},
    {12, {"return_00188", "wypłata z sejfu"}},
    {13, {"return_00190", "rozliczenie sejfu"}},
    {14, {"NazwaTypreturn_00001", "wypłata cashback"}},
    {15, {"NazwaTypreturn_00003", "doładowanie karty podarunkowej BonCard"}},
    {16, {"NazwaTypreturn_00005", "rachunek jednorazowy NRB"}},
    {17, {"NazwaTypreturn_00007", "doładowanie PaySafe"}},
    {18, {"NazwaTypreturn_00009", "doładowanie karty podarunkowej GiftCard"}},
    {19, {"NazwaTypreturn_00201", "Wpłata za fakturę sprzedaży/WZ/Zam. Odbiorcy"}},
    {20, {"NazwaTypreturn_00203", "Wypłata za fakturę korygującą sprzedaży"}},
    {21, {"NazwaTypreturn_00205", "wpłata za doładowanie energetyczne"}},
};
static_assert(std::size(kCashOperationLong) == 22);

// PobierzTekstRodzajuPrzelewu
constexpr TCodedText kTransferKind[] = {
    {0, {"NazwaTypreturn_00015", "Obcy"}},
    {1, {"NazwaTypreturn_00016", "Własny"}},
    {2, {"NazwaTypreturn_00017", "Transfer"}},
    {3, {"NazwaTypreturn_00018", "Wynagrodzenie"}},
    {4, {"NazwaTypreturn_00019", "Opłata bankowa"}},
    {5, {"NazwaTypreturn_00020", "Kompensata"}},
    {kAnyOtherCode, {"NazwaTypreturn_00021", "Nieznany"}},
};
static_assert(std::size(kTransferKind) == 7);

// PobierzTekstStanuOtwarcia
constexpr TCodedText kOpenState[] = {
    {0, {"return_00191", "otwarta"}},
    {1, {"return_00192", "zamknięta"}},
    {2, {"return_00193", "rozliczona"}},
};
static_assert(std::size(kOpenState) == 3);

// PobierzTekstZakresu
constexpr TCodedText kScope[] = {
    {1, {"NazwaRodreturn_00001", "Całościowy"}},
    {kAnyOtherCode, {"NazwaRodreturn", "Cząstkowy"}},
};
static_assert(std::size(kScope) == 2);

// PobierzNazweCenMagazynowychWgRodzaju
constexpr TCodedText kWarehousePriceName[] = {
    {0, {"return_00194", "ceny magazynowe"}},
    {1, {"return_00195", "ceny FIFO (wg kostfil.exe)"}},
    {2, {"return_00196", "ceny zakupu wg partii"}},
};
static_assert(std::size(kWarehousePriceName) == 3);

// In the order of TEnumeration; the second value is the code whose text every unlisted code gets.
const TCodedTextTable kTables[] = {
    {kSupplierInvoiceKind, 0},
    {kPurchaseKind, 4},
    {kSettlementKind, 0},
    {kPriceLevelText, 1},
    {kPriceLevelName, 1},
    {kSalesKind, 0},
    {kCustomerInvoiceKind, 0},
    {kPurpose, kAnyOtherCode},
    {kIncomeDocumentShort, 0},
    {kIncomeDocumentLong, 0},
    {kComplaintStatus, 0},
    {kOrderStatus, 5},
    {kProductionPlanStatus, 0},
    {kPreparationStatus, 0},
    {kCashOperationShort, 0},
    {kCashOperationLong, 0},
    {kTransferKind, kAnyOtherCode},
    {kOpenState, 1},
    {kScope, kAnyOtherCode},
    {kWarehousePriceName, 0},
};
static_assert(std::size(kTables) == static_cast<std::size_t>(TEnumeration::Count));

}  // namespace

const TCodedTextTable& EnumerationTable(TEnumeration which) { return kTables[static_cast<int>(which)]; }

}  // namespace OrxDictionaries
