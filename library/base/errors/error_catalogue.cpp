// library/base/errors/error_catalogue.cpp
#include "library/base/errors/error_catalogue.h"

#include "platform/foundation/language_texts.h"

#include <unordered_map>

namespace {

// Blanks here are spaces and control characters, as a document number read from a file may carry either.
bool IsBlank(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > u' ') return false;
    return true;
}

}  // namespace

const TErrorEntry* FindErrorEntry(int code) {
    static const std::unordered_map<int, const TErrorEntry*> index = [] {
        std::unordered_map<int, const TErrorEntry*> map;
        for (const TErrorEntry& entry : ErrorCatalogue()) {
            map.emplace(entry.code, &entry);
            if (entry.sharedCode != 0) map.emplace(entry.sharedCode, &entry);
        }
        return map;
    }();
    const auto found = index.find(code);
    return found == index.end() ? nullptr : found->second;
}

QString ErrorPieceText(const TErrorEntry& entry, const TErrorPiece& piece, const QString& extraText) {
    switch (piece.kind) {
    case TErrorPieceKind::Localised:
        return TMLgTools::GetString(QString::fromLatin1(kErrorTextSection), QString::fromUtf8(piece.key), 0,
                                    QString::fromUtf8(piece.text));
    case TErrorPieceKind::Plain:
        return QString::fromUtf8(piece.text);
    case TErrorPieceKind::Extra:
        return extraText;
    case TErrorPieceKind::ByLength: {
        const TErrorPiece* other = nullptr;
        for (const TErrorLengthChoice& choice : entry.lengthChoices) {
            if (choice.length == extraText.size()) return ErrorPieceText(entry, choice.piece, extraText);
            if (choice.length == 0) other = &choice.piece;
        }
        return other ? ErrorPieceText(entry, *other, extraText) : QString();
    }
    }
    return {};
}

bool ComposeErrorTexts(int code, const QString& extraText, QString& message, QString& description) {
    const TErrorEntry* entry = FindErrorEntry(code);
    if (!entry) return false;
    message = ErrorPieceText(*entry, entry->message, extraText);
    const int shown = entry->onlyWithExtraFrom >= 0 && IsBlank(extraText) ? entry->onlyWithExtraFrom
                                                                          : int(entry->description.size());
    QString text;
    for (int i = 0; i < shown; ++i) text += ErrorPieceText(*entry, entry->description[size_t(i)], extraText);
    description = text;
    return true;
}
