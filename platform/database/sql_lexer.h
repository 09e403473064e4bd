// platform/database/sql_lexer.h
#pragma once

#include <QString>
#include <vector>

// A light tokenizer of SQL text for the rewriters of this folder: it knows quoted texts (with doubled quotes,
// E'' escapes and $tag$ quoting), quoted names, "--" and nested "/* */" comments, so that a rewrite never
// touches them. It does not parse.
struct TORXSqlToken {
    enum Kind { Word, QuotedName, Number, Literal, Open, Close, Semicolon, Other };
    Kind kind;
    int start;  // index of the first character
    int end;    // index after the last character
};

std::vector<TORXSqlToken> TokenizeSql(const QString& sql);

inline QString TokenText(const QString& sql, const TORXSqlToken& token) {
    return sql.mid(token.start, token.end - token.start);
}
inline bool IsWord(const QString& sql, const TORXSqlToken& token, const char* word) {
    return token.kind == TORXSqlToken::Word && TokenText(sql, token).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
