// library/base/errors/wd_error.h
#pragma once

#include "platform/database/db_error.h"

#include <QString>

// Icon kinds of the error window.
inline constexpr int kIconKindError = 0;
inline constexpr int kIconKindWarning = 1;
inline constexpr int kIconKindInformation = 2;

// The business library's one exception: every failure the library detects by itself is thrown as an
// EORXWDError with a code from 2001 to 3004 and, where the code's texts announce a value (an index, a document
// number, a driver's report), that value as the extra text. The code decides the title and icon kind by range
// and the message and description through the error catalogue; failures of the database layer that the library
// passes on ride along as the inner exception.
//
// Message() is what the error window shows: the message, the description, the inner error's text and the code
// with its source tag, one per line.
class EORXWDError : public EORXExceptionBase {
public:
    explicit EORXWDError(int code, const QString& tekstDodatkowy = {}, std::shared_ptr<const EMException> inner = {});

    const QString& GetTekstDodatkowy() const { return tekstDodatkowy_; }
    void SetTekstDodatkowy(const QString& text);

    // Icon kind by code range: error up to 2299, information from 2351 to 2399, warning otherwise.
    int MacIcon() const;
    // The title of the code's range in the current language.
    QString MacTitle() const;
    // The tag of this library's codes.
    QString GetORXCodePrefix() const;
    // Writes the code's message and description; leaves both as passed when the code has no catalogue entry.
    void GetORXAttributes(QString& message, QString& description) const;
    // Message and description as the error window shows them: for a code without an entry, the text the error
    // was made with (the inner error's message, or nothing) and an empty description.
    QString MacMessage() const;
    QString MacDescription() const;
    // The code with its tag, "WD2003".
    QString MacCodeText() const;
    // The message-box flags of the icon kind.
    int MsgBoxIconFlags() const override;

    // A full copy: a worker keeps a caught error through Clone alone, and the extra text is part of what the
    // user must see.
    std::unique_ptr<EMException> Clone() const override;
    // The base state of any exception; the extra text only from an EORXWDError (or a class derived from it).
    void Assign(const EMException& other) override;
    [[noreturn]] void Raise() const override;
    QString Title() const override;

private:
    void UpdateShownText();

    QString tekstDodatkowy_;
    QString passedText_;  // the text the base part was made with
};
