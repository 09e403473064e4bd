// platform/database/collation.cpp
#include "platform/database/goods_buffer.h"

#include <QHash>
#include <QString>

namespace {

// The characters of code page 1250 in the order of ICU's Polish collation (ICU 72, the server's), one class of
// primary-equal characters per entry, lower case only. The database was asked for this order
// (order by a citext column, equal classes by a nondeterministic level-1 collation); the collation test
// checks the table against the server, so a server with another collation shows up there.
constexpr const char16_t* kClasses[] = {
    u"\t", u"\n", u"\v", u"\f", u"\r", u"\u0085", u"\u2028",  // the line and tab controls sort, unlike others
    u" \u00A0",  // blank, no-break space
    u"_", u"-", u"\u2013", u"\u2014", u",", u";", u":", u"!", u"?", u".", u"\u2026", u"\u00B7",
    u"'", u"\u2018", u"\u2019", u"\u201A", u"\u2039", u"\u203A",
    u"\"", u"\u201C", u"\u201D", u"\u201E", u"\u00AB", u"\u00BB",
    u"(", u")", u"[", u"]", u"{", u"}", u"\u00A7", u"\u00B6", u"@", u"*", u"/", u"\\", u"&", u"#", u"%",
    u"\u2030", u"\u2020", u"\u2021", u"\u2022", u"`", u"\u00B4", u"^", u"\u02D8", u"\u02D9", u"\u00A8",
    u"\u02DD", u"\u00B8", u"\u02DB", u"\u02C7", u"\u00B0", u"\u00A9", u"\u00AE",
    u"+", u"\u00B1", u"\u00F7", u"\u00D7", u"<", u"=", u">", u"\u00AC", u"|", u"\u00A6", u"~",
    u"\u00A4", u"$", u"\u20AC",
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
    u"aáăâä", u"ą", u"b", u"cčç", u"ć", u"dďđ", u"eéěë", u"ę", u"f", u"g", u"h", u"iíî", u"j", u"k",
    u"lĺľ", u"ł", u"m", u"nň", u"ń", u"oôöő", u"ó", u"p", u"q", u"rŕř", u"sšş", u"ß", u"ś", u"tťţ",
    u"\u2122",  // trade mark sign
    u"uúůüű", u"v", u"w", u"x", u"yý", u"zž", u"ź", u"ż",
    u"\u00B5",  // micro sign
};

// Characters the table does not list sort after it, each a class of its own.
constexpr int kUnlistedBase = 0x10000;

const QHash<char16_t, int>& classTable() {
    static const QHash<char16_t, int> table = [] {
        QHash<char16_t, int> t;
        int value = 0;
        for (const char16_t* members : kClasses) {
            ++value;  // 0 is kept for "no character"
            for (const char16_t* c = members; *c; ++c)
                t.insert(*c, value);
        }
        return t;
    }();
    return table;
}

bool isIgnored(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

int valueOf(QChar c, int depth) {
    const QChar lower = c.toLower();
    const auto& table = classTable();
    if (auto it = table.constFind(lower.unicode()); it != table.constEnd())
        return it.value();
    if (c.isNull() || isIgnored(c))
        return 0;
    // A letter with accents (also a wide or superscript form) sorts as its base character; a decomposition into
    // several base characters (ligatures, "..." of the ellipsis) has no one-character value.
    if (depth < 4) {
        const QString parts = c.decomposition();
        if (!parts.isEmpty()) {
            bool marksOnly = true;
            for (qsizetype i = 1; i < parts.size(); ++i)
                marksOnly = marksOnly && isIgnored(parts[i]);
            if (marksOnly) {
                const int base = valueOf(parts[0], depth + 1);
                if (base != 0)
                    return base;
            }
        }
    }
    return kUnlistedBase + lower.unicode();
}

}  // namespace

int TORXBuforTowarow::WartoscZnakuDoPorownania(QChar c) { return valueOf(c, 0); }
