// platform/database/sql_lexer.cpp
#include "platform/database/sql_lexer.h"

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The end of a quoted text starting at `i` (the quote), after its closing quote, or the text's end.
int endOfQuoted(const QString& s, int i, QChar quote, bool backslashEscapes) {
    const int n = s.size();
    for (int k = i + 1; k < n; ++k) {
        if (backslashEscapes && s[k] == u'\\') {
            ++k;
            continue;
        }
        if (s[k] == quote) {
            if (k + 1 < n && s[k + 1] == quote) {
                ++k;
                continue;
            }
            return k + 1;
        }
    }
    return n;
}

// "$tag$" at `i`: the length of the tag with both dollars, or 0 when this is no dollar quote ("$1" is not).
int dollarTagLength(const QString& s, int i) {
    const int n = s.size();
    int k = i + 1;
    if (k < n && s[k] == u'$') return 2;
    if (k >= n || !isIdentStart(s[k])) return 0;
    while (k < n && (s[k].isLetterOrNumber() || s[k] == u'_')) ++k;
    return (k < n && s[k] == u'$') ? k + 1 - i : 0;
}

}  // namespace

std::vector<TORXSqlToken> TokenizeSql(const QString& s) {
    std::vector<TORXSqlToken> tokens;
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
                    ++depth;
                    i += 2;
                } else if (s[i] == u'*' && i + 1 < n && s[i + 1] == u'/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else if (c == u'\'') {
            // E'...' keeps backslash escapes; the E was read as a word just before.
            const bool escaped = !tokens.empty() && tokens.back().kind == TORXSqlToken::Word &&
                                 tokens.back().end == i && tokens.back().end - tokens.back().start == 1 &&
                                 (s[i - 1] == u'E' || s[i - 1] == u'e');
            int start = i;
            if (escaped) {
                start = tokens.back().start;
                tokens.pop_back();
            }
            i = endOfQuoted(s, i, u'\'', escaped);
            tokens.push_back({TORXSqlToken::Literal, start, i});
        } else if (c == u'"') {
            const int start = i;
            i = endOfQuoted(s, i, u'"', false);
            tokens.push_back({TORXSqlToken::QuotedName, start, i});
        } else if (c == u'$' && dollarTagLength(s, i) > 0) {
            const int start = i;
            const QString tag = s.mid(i, dollarTagLength(s, i));
            const int close = s.indexOf(tag, i + tag.size());
            i = close < 0 ? n : close + tag.size();
            tokens.push_back({TORXSqlToken::Literal, start, i});
        } else if (isIdentStart(c)) {
            const int start = i;
            while (i < n && isIdentChar(s[i])) ++i;
            tokens.push_back({TORXSqlToken::Word, start, i});
        } else if (c.isDigit()) {
            const int start = i;
            while (i < n && (s[i].isDigit() || s[i] == u'.')) ++i;
            tokens.push_back({TORXSqlToken::Number, start, i});
        } else {
            const auto kind = c == u'(' ? TORXSqlToken::Open
                              : c == u')' ? TORXSqlToken::Close
                              : c == u';' ? TORXSqlToken::Semicolon
                                          : TORXSqlToken::Other;
            tokens.push_back({kind, i, i + 1});
            ++i;
        }
    }
    return tokens;
}
