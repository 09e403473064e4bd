// library/base/errors/error_catalogue.h
#pragma once

#include <QString>
#include <vector>

// The texts of the library's error codes 2001 to 3004. Every entry is data: a message of one piece and a
// description of pieces joined in order. A translator replaces the localised pieces through the language texts
// of the section below; plain pieces read the same in every language; the extra text is what the thrower passed.

// The language section of every key of the catalogue and of the error titles.
inline constexpr const char* kErrorTextSection = "OrxWyDok_UOrxWDEr";

enum class TErrorPieceKind {
    Localised,  // key + Polish default, looked up in the language texts
    Plain,      // a fixed text
    Extra,      // the thrower's extra text
    ByLength,   // one of the entry's length choices, picked by the number of characters of the extra text
};

struct TErrorPiece {
    TErrorPieceKind kind = TErrorPieceKind::Plain;
    const char* key = "";   // UTF-8; only for Localised
    const char* text = "";  // UTF-8: the Polish default (Localised) or the text itself (Plain)
};

// A piece used when the extra text has `length` characters; length 0 stands for every other length.
struct TErrorLengthChoice {
    int length = 0;
    TErrorPiece piece;
};

struct TErrorEntry {
    int code = 0;
    int sharedCode = 0;  // a second code that reads the same (a driver's information code, 2996); 0 when none
    TErrorPiece message;
    std::vector<TErrorPiece> description;
    // Description pieces from this index on are appended only when the extra text is not blank; -1: always.
    int onlyWithExtraFrom = -1;
    std::vector<TErrorLengthChoice> lengthChoices;
};

// Every entry, ordered by code.
const std::vector<TErrorEntry>& ErrorCatalogue();

// The entry of a code (either of a shared pair), or nullptr when the code has none.
const TErrorEntry* FindErrorEntry(int code);

// The text of one piece: the language text of a localised piece, the extra text, or the fixed text.
// A ByLength piece resolves through the entry's choices.
QString ErrorPieceText(const TErrorEntry& entry, const TErrorPiece& piece, const QString& extraText);

// Writes the entry's message and description for the extra text. Returns false, leaving both untouched,
// when the code has no entry.
bool ComposeErrorTexts(int code, const QString& extraText, QString& message, QString& description);
