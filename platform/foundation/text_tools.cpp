// platform/foundation/text_tools.cpp
#include "platform/foundation/text_tools.h"

#include <QDir>

#include <algorithm>

namespace TxTools {

namespace {

Qt::CaseSensitivity Sensitivity(bool ignoreCase) { return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive; }

int Clamp(int position, qsizetype size) {
    return static_cast<int>(std::clamp<qsizetype>(position, 0, size));
}

template <typename Pred>
int FindIf(const QString& text, int from, Pred pred) {
    for (qsizetype i = std::max(from, 0); i < text.size(); ++i) {
        if (pred(text[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int FindStr(const QString& text, const QString& what, int from, bool ignoreCase) {
    if (from > text.size()) return -1;
    return static_cast<int>(text.indexOf(what, std::max(from, 0), Sensitivity(ignoreCase)));
}

int FindChar(const QString& text, QChar c, int from) {
    return FindIf(text, from, [c](QChar x) { return x == c; });
}

int FindAnyChar(const QString& text, const QString& chars, int from) {
    return FindIf(text, from, [&chars](QChar x) { return chars.contains(x); });
}

int FindAnyOtherChar(const QString& text, const QString& chars, int from) {
    return FindIf(text, from, [&chars](QChar x) { return !chars.contains(x); });
}

bool ContainsStr(const QString& text, const QString& what, bool ignoreCase) {
    return text.contains(what, Sensitivity(ignoreCase));
}

bool ContainsChar(const QString& text, QChar c) { return text.contains(c); }

bool ContainsAnyOtherChar(const QString& text, const QString& chars) { return FindAnyOtherChar(text, chars) >= 0; }

int Compare(const QString& a, const QString& b, bool ignoreCase) {
    return QString::compare(a, b, Sensitivity(ignoreCase));
}

int NCompare(const QString& a, const QString& b, int count, bool ignoreCase) {
    if (count <= 0) return 0;
    return QStringView(a).left(count).compare(QStringView(b).left(count), Sensitivity(ignoreCase));
}

QString ExtractFrom(const QString& text, int start, int count) {
    if (start < 0) {
        if (count >= 0) count = std::max(count + start, 0);
        start = 0;
    }
    if (start >= text.size()) return {};
    return count < 0 ? text.mid(start) : text.mid(start, count);
}

QString DelCharsFrom(const QString& text, int start, int count) {
    if (start < 0 || start >= text.size() || count == 0) return text;
    QString out = text;
    out.remove(start, count < 0 ? text.size() - start : count);
    return out;
}

QString DelCharNo(const QString& text, int position) { return DelCharsFrom(text, position, 1); }

QString DelChars(const QString& text, QChar c) {
    QString out = text;
    out.remove(c);
    return out;
}

QString DelAnyChar(const QString& text, const QString& chars) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!chars.contains(c)) out += c;
    }
    return out;
}

QString DelAnyOtherChar(const QString& text, const QString& chars) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (chars.contains(c)) out += c;
    }
    return out;
}

QString InsChar(const QString& text, int position, QChar c) { return InsStr(text, position, QString(c)); }

QString InsStr(const QString& text, int position, const QString& what) {
    QString out = text;
    out.insert(Clamp(position, text.size()), what);
    return out;
}

QString AnyChar2Char(const QString& text, const QString& chars, QChar replacement) {
    QString out = text;
    for (QChar& c : out) {
        if (chars.contains(c)) c = replacement;
    }
    return out;
}

QString Chars2Char(const QString& text, const QString& chars, QChar replacement) {
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (QChar c : text) {
        if (chars.contains(c)) {
            if (!inRun) out += replacement;
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    return out;
}

QString Str2Str(const QString& text, const QString& from, const QString& to, bool ignoreCase) {
    if (from.isEmpty()) return text;
    QString out = text;
    out.replace(from, to, Sensitivity(ignoreCase));
    return out;
}

QString NoPl(const QString& text) {
    static const QString kPolish = QStringLiteral("ĄĆĘŁŃÓŚŻŹąćęłńóśżź");
    static const QString kPlain = QStringLiteral("ACELNOSZZacelnoszz");
    QString out = text;
    for (QChar& c : out) {
        const qsizetype i = kPolish.indexOf(c);
        if (i >= 0) c = kPlain[i];
    }
    return out;
}

QString PadLeft(const QString& text, int length, QChar fill) { return text.rightJustified(length, fill); }

QString PadRight(const QString& text, int length, QChar fill) { return text.leftJustified(length, fill); }

int ParseLineFields(const QString& text, QStringList& fields, QChar separator) {
    fields = text.isEmpty() ? QStringList() : text.split(separator, Qt::KeepEmptyParts);
    return static_cast<int>(fields.size());
}

QString SelectWord(const QString& text, int n, const QString& separators) {
    if (n < 0) return {};
    int field = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !separators.contains(text[i])) continue;
        if (field == n) return text.mid(start, i - start);
        ++field;
        start = i + 1;
    }
    return {};
}

QString ToDBField(const QString& text, int maxLength) { return ToDBField(text, maxLength, TMSqlDialect::PostgreSQL); }

QString ToDBField(const QString& text, int maxLength, TMSqlDialect dialect) {
    QString cut = maxLength >= 0 ? text.left(maxLength) : text;
    if (!cut.isEmpty() && cut.back().isHighSurrogate() && cut.size() < text.size()) cut.chop(1);  // no half letter
    QString out;
    out.reserve(cut.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : cut) {
        if (c == QChar(0)) continue;
        if (c == QLatin1Char('\'')) out += c;
        if (c == QLatin1Char('\\') && dialect == TMSqlDialect::MySql) out += c;
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString TempDirectory() { return QDir::tempPath(); }

QString CurrentDirectory() { return QDir::currentPath(); }

}  // namespace TxTools
