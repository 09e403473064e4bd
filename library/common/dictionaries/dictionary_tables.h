// library/common/dictionaries/dictionary_tables.h
#pragma once

#include <QString>
#include <climits>
#include <span>

// The rows behind the dictionaries. The public functions of the dictionary headers read these; callers elsewhere
// use those functions, not the rows.
namespace OrxDictionaries {

// The language-text section of every dictionary text.
inline constexpr const char* kTextSection = "OrxWyDok_UOrxOpcD";

// A text of the dictionaries: read from the language texts under its key with the Polish text as the default.
// A text without a key is fixed: no language file changes it.
struct TDictionaryText {
    const char* key;     // nullptr for a fixed text
    const char* polish;  // UTF-8
};

// The text to show: the language text of the key, or the Polish text itself for a fixed one.
QString LocalisedText(const TDictionaryText& text);

// A document type code and its short name.
struct TDocumentTypeName {
    int code;
    TDictionaryText name;
};

// Code 39 picks its name by the option values a document list is filtered on: the first option set either must
// hold 5 (import) or must lack it, and the second must hold one of `secondOptions`.
struct TInvoiceOptionName {
    bool importOption;
    int secondOptions[2];
    int secondOptionCount;
    TDictionaryText name;
};

// A document kind offered by the replication settings.
struct TDocumentKind {
    int code;
    TDictionaryText description;
};

std::span<const TDocumentTypeName> DocumentTypeNames();   // ascending by code, without code 39
std::span<const TInvoiceOptionName> InvoiceOptionNames();  // tried in order; the first that holds decides
TDictionaryText InvoiceOptionFallbackName();
std::span<const TDocumentKind> DocumentKinds();            // in the order the settings offer them

// The codes behind the document type predicates, ascending.
std::span<const int> TypesWithContractor();
std::span<const int> TypesWithoutLock();
std::span<const int> TypesFreeOfClosedPeriod();
std::span<const int> TypesFreeOfClosedPeriodFifo();
std::span<const int> TypesForCustomer();

// A row of a coded enumeration. kAnyOtherCode marks a row that only serves as the text of unlisted codes.
inline constexpr int kAnyOtherCode = INT_MIN;
struct TCodedText {
    int code;
    TDictionaryText text;
};
struct TCodedTextTable {
    std::span<const TCodedText> rows;
    int defaultCode;  // the row whose text every code without a row of its own gets
};

enum class TEnumeration {
    SupplierInvoiceKind,
    PurchaseKind,
    SettlementKind,
    PriceLevelText,
    PriceLevelName,
    SalesKind,
    CustomerInvoiceKind,
    Purpose,
    IncomeDocumentShort,
    IncomeDocumentLong,
    ComplaintStatus,
    OrderStatus,
    ProductionPlanStatus,
    PreparationStatus,
    CashOperationShort,
    CashOperationLong,
    TransferKind,
    OpenState,
    Scope,
    WarehousePriceName,
    Count
};

const TCodedTextTable& EnumerationTable(TEnumeration which);

// The row of `code`, or the table's default row for a code it does not list.
const TDictionaryText& CodedText(TEnumeration which, int code);

// The built-in payment forms, codes 0 to 4.
struct TPaymentForm {
    int code;
    TDictionaryText fullText;
    TDictionaryText shortName;
};
std::span<const TPaymentForm> BuiltInPaymentForms();

}  // namespace OrxDictionaries
