// library/base/search/incremental_search.cpp
#include "library/base/search/incremental_search.h"

#include "platform/database/collation.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/data_set.h"

#include <QHash>

#include <algorithm>

namespace {

// The byte of a character in code page 1250; -1 for a character the code page lacks.
int cp1250Byte(QChar c) {
    static const QHash<char16_t, int> bytes = [] {
        QHash<char16_t, int> map;
        for (int b = 0; b < 256; ++b) {
            const QString s = FromCp1250(QByteArray(1, char(b)));
            if (s.size() == 1)
                map.insert(s[0].unicode(), b);
        }
        return map;
    }();
    return bytes.value(c.unicode(), -1);
}

int collationValue(QChar c) { return TORXBuforTowarow::WartoscZnakuDoPorownania(c); }

// The position in the text of its counted character number n; -1 when there is none.
qsizetype positionOfCounted(const QString& text, int n, const unsigned char* table) {
    if (n < 0)
        return -1;
    if (!table)
        return n < text.size() ? n : -1;
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (CzyZnakPomijany(table, text[i]))
            continue;
        if (count == n)
            return i;
        ++count;
    }
    return -1;
}

// Holds the data set's scroll update while the search walks it; the data set returns to its row at the end.
class ScrollUpdate {
public:
    explicit ScrollUpdate(TMCustomDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginScrollUpdate(); }
    ~ScrollUpdate() { dataSet_.EndScrollUpdate(); }
    ScrollUpdate(const ScrollUpdate&) = delete;
    ScrollUpdate& operator=(const ScrollUpdate&) = delete;

private:
    TMCustomDataSet& dataSet_;
};

}  // namespace

void OznaczZnakiPomijane(TORXZnakiPomijane& table, const QString& chars) {
    for (QChar c : chars)
        if (const int b = cp1250Byte(c); b >= 0)
            table[static_cast<size_t>(b)] = 1;
}

bool CzyZnakPomijany(const unsigned char* table, QChar c) {
    if (!table)
        return false;
    const int b = cp1250Byte(c);
    return b >= 0 && table[b] != 0;
}

QChar ZnakNaPozycji(const QString& text, int n, const unsigned char* table) {
    const qsizetype at = positionOfCounted(text, n, table);
    return at < 0 ? QChar() : text[at];
}

bool ZawezZakresDoZnaku(TMCustomDataSet* dataSet, int& first, int& last, const unsigned char* table, QChar wanted,
                        int n, TMField* field) {
    if (!dataSet || !field)
        return false;
    const int lo = std::max(first, 0);
    const int hi = std::min(last, dataSet->GetCount() - 1);
    const auto valueAt = [&](int row) {
        dataSet->SetPosition(row);
        return collationValue(ZnakNaPozycji(field->GetAsString(), n, table));
    };
    const int wantedValue = collationValue(wanted);
    // Each pass finds one run of rows with one character at n: its end is reached by jumps that shrink from 64
    // to 8 to 1 rows, so a long run costs one read per 64 rows. The runs are contiguous because the rows are
    // sorted in the collation the values follow.
    for (int p = lo; p <= hi; ++p) {
        const int runFirst = p;
        const int runValue = valueAt(p);
        for (int step = 64; step > 0;) {
            if (p + step <= hi && valueAt(p + step) == runValue)
                p += step;
            else
                step = step > 8 ? 8 : (step > 1 ? 1 : 0);
        }
        if (runValue == wantedValue) {
            first = runFirst;
            last = p;
            return true;
        }
    }
    return false;
}

int SzukajWSortowanejKolumnie(TMCustomDataSet* dataSet, const QString& fieldName, QString& text,
                              const unsigned char* table) {
    if (!dataSet)
        return -1;
    const int saved = dataSet->GetPosition();
    TMField* field = dataSet->FindField(fieldName);
    if (!field)
        return saved;

    ScrollUpdate scrollUpdate(*dataSet);
    int first = 0;
    int last = dataSet->GetCount() - 1;
    int matched = 0;
    for (QChar c = ZnakNaPozycji(text, 0, table);
         !c.isNull() && ZawezZakresDoZnaku(dataSet, first, last, table, c, matched, field);
         c = ZnakNaPozycji(text, matched, table))
        ++matched;

    if (matched == 0) {
        text.clear();
        return saved;
    }
    text.truncate(positionOfCounted(text, matched - 1, table) + 1);
    return first;
}
