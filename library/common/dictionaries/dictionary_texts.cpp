// library/common/dictionaries/dictionary_texts.cpp
#include "library/common/dictionaries/dictionary_tables.h"

#include "platform/foundation/language_texts.h"

#include <algorithm>

namespace OrxDictionaries {

QString LocalisedText(const TDictionaryText& text)
{
    const QString polish = QString::fromUtf8(text.polish);
    if (text.key == nullptr)
        return polish;
    return TMLgTools::GetString(QString::fromLatin1(kTextSection), QString::fromLatin1(text.key), 0, polish);
}

const TDictionaryText& CodedText(TEnumeration which, int code)
{
    const TCodedTextTable& table = EnumerationTable(which);
    const auto rowOf = [&](int wanted) {
        return std::find_if(table.rows.begin(), table.rows.end(),
                            [&](const TCodedText& row) { return row.code == wanted; });
    };
    auto row = code == kAnyOtherCode ? table.rows.end() : rowOf(code);
    if (row == table.rows.end())
        row = rowOf(table.defaultCode);
    return row->text;
}

}  // namespace OrxDictionaries
