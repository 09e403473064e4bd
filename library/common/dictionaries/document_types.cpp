// library/common/dictionaries/document_types.cpp
#include "library/common/dictionaries/document_types.h"

#include "library/common/dictionaries/dictionary_tables.h"
#include "platform/foundation/integer_sets.h"

#include <algorithm>

using namespace OrxDictionaries;

namespace {

constexpr int kInvoiceByOptions = 39;  // internal and import supplier invoices
constexpr int kImportOption = 5;       // the Opcja1 value of an import invoice

TDictionaryText InvoiceNameByOptions(const TMacSetOfIntegers* opcje1, const TMacSetOfIntegers* opcje3)
{
    if (opcje1 == nullptr || opcje3 == nullptr)
        return InvoiceOptionFallbackName();
    const bool import = opcje1->Contains(kImportOption);
    for (const TInvoiceOptionName& row : InvoiceOptionNames()) {
        if (row.importOption != import)
            continue;
        for (int i = 0; i < row.secondOptionCount; ++i)
            if (opcje3->Contains(row.secondOptions[i]))
                return row.name;
    }
    return InvoiceOptionFallbackName();
}

}  // namespace

QString PobierzSkrotTypuDok(int typDok, const TMacSetOfIntegers* opcje1, const TMacSetOfIntegers* opcje3)
{
    if (typDok == kInvoiceByOptions)
        return LocalisedText(InvoiceNameByOptions(opcje1, opcje3));
    const auto names = DocumentTypeNames();
    const auto row = std::lower_bound(names.begin(), names.end(), typDok,
                                      [](const TDocumentTypeName& r, int code) { return r.code < code; });
    if (row == names.end() || row->code != typDok)
        return QString();
    return LocalisedText(row->name);
}

bool WyliczTypDokumentu(unsigned int index, int& typDok, QString& opis)
{
    const auto kinds = DocumentKinds();
    if (index >= kinds.size())
        return false;
    typDok = kinds[index].code;
    opis = LocalisedText(kinds[index].description);
    return true;
}
