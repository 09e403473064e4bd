// platform/foundation/exception.cpp
#include "platform/foundation/exception.h"

EMException::EMException(QString message, int code, std::shared_ptr<const EMException> inner)
    : message_(std::move(message)), utf8_(message_.toUtf8()), code_(code), inner_(std::move(inner)) {}

void EMException::SetMessage(const QString& message) {
    message_ = message;
    utf8_ = message_.toUtf8();
}

std::unique_ptr<EMException> EMException::Clone() const { return std::make_unique<EMException>(*this); }

void EMException::Assign(const EMException& other) {
    SetMessage(other.message_);
    code_ = other.code_;
    inner_ = other.inner_;
}

void EMException::Raise() const { throw EMException(*this); }

QString EMException::Title() const { return QStringLiteral("Błąd"); }

void Abort() { throw EMAbort(); }
