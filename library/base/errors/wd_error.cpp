// library/base/errors/wd_error.cpp
#include "library/base/errors/wd_error.h"

#include "library/base/errors/error_catalogue.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"

#include <QStringList>

#include <climits>
#include <iterator>

namespace {

struct TTitleRange {
    int upTo;  // the range's highest code, inclusive
    const char* key;
    const char* polish;
    int iconKind;
};

// Tested from the bottom up; the last row takes every higher code.
constexpr TTitleRange kTitleRanges[] = {
    {2299, "return_00001", "Wystąpił błąd", kIconKindError},
    {2350, "return_00002", "Błąd sterownika", kIconKindWarning},
    {2399, "return_00003", "Informacja sterownika", kIconKindInformation},
    {2799, "return_00004", "Błąd wprowadzania danych", kIconKindWarning},
    {INT_MAX, "return_00005", "Operacja nie może zostać wykonana", kIconKindWarning},
};

const TTitleRange& RangeOf(int code) {
    for (const TTitleRange& range : kTitleRanges)
        if (code <= range.upTo) return range;
    return kTitleRanges[std::size(kTitleRanges) - 1];
}

}  // namespace

EORXWDError::EORXWDError(int code, const QString& tekstDodatkowy, std::shared_ptr<const EMException> inner)
    : EORXExceptionBase(code, std::move(inner)), tekstDodatkowy_(tekstDodatkowy), passedText_(Message()) {
    // The texts need the extra text, so they are formed only now that the whole object exists.
    UpdateShownText();
}

void EORXWDError::SetTekstDodatkowy(const QString& text) {
    tekstDodatkowy_ = text;
    UpdateShownText();
}

int EORXWDError::MacIcon() const { return RangeOf(MacCode()).iconKind; }

QString EORXWDError::MacTitle() const {
    const TTitleRange& range = RangeOf(MacCode());
    return TMLgTools::GetString(QString::fromLatin1(kErrorTextSection), QString::fromLatin1(range.key), 0,
                                QString::fromUtf8(range.polish));
}

QString EORXWDError::GetORXCodePrefix() const { return QStringLiteral("WD"); }

void EORXWDError::GetORXAttributes(QString& message, QString& description) const {
    ComposeErrorTexts(MacCode(), tekstDodatkowy_, message, description);
}

QString EORXWDError::MacMessage() const {
    QString message = passedText_, description;
    GetORXAttributes(message, description);
    return message;
}

QString EORXWDError::MacDescription() const {
    QString message = passedText_, description;
    GetORXAttributes(message, description);
    return description;
}

QString EORXWDError::MacCodeText() const { return GetORXCodePrefix() + QString::number(MacCode()); }

int EORXWDError::MsgBoxIconFlags() const {
    switch (MacIcon()) {
    case kIconKindError: return MB_ICONERROR;
    case kIconKindInformation: return MB_ICONINFORMATION;
    default: return MB_ICONEXCLAMATION;
    }
}

std::unique_ptr<EMException> EORXWDError::Clone() const { return std::make_unique<EORXWDError>(*this); }

void EORXWDError::Assign(const EMException& other) {
    EORXExceptionBase::Assign(other);
    if (const auto* wd = dynamic_cast<const EORXWDError*>(&other)) {
        tekstDodatkowy_ = wd->tekstDodatkowy_;
        passedText_ = wd->passedText_;
    }
}

void EORXWDError::Raise() const { throw EORXWDError(*this); }

QString EORXWDError::Title() const { return MacTitle(); }

void EORXWDError::UpdateShownText() {
    QString message = passedText_, description;
    GetORXAttributes(message, description);
    QStringList lines;
    for (const QString& part : {message, description})
        if (!part.isEmpty()) lines << part;
    // The cause, unless the message already is its text (a code without an entry shows the inner message).
    if (const EMException* inner = Inner(); inner && !inner->Message().isEmpty() && !lines.contains(inner->Message()))
        lines << inner->Message();
    lines << QStringLiteral("[%1]").arg(MacCodeText());
    SetMessage(lines.join(QStringLiteral("\r\n")));
}
