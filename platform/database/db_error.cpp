// platform/database/db_error.cpp
#include "platform/database/db_error.h"

EORXExceptionBase::EORXExceptionBase(int code, std::shared_ptr<const EMException> inner)
    : EMException(inner ? inner->Message() : QString(), code, inner) {}

EORXExceptionBase::EORXExceptionBase(int code, const QString& text, std::shared_ptr<const EMException> inner)
    : EMException(text, code, std::move(inner)) {}

std::unique_ptr<EMException> EORXExceptionBase::Clone() const { return std::make_unique<EORXExceptionBase>(*this); }

void EORXExceptionBase::Raise() const { throw EORXExceptionBase(*this); }

EORXDBError::EORXDBError(int code, const QString& text, std::shared_ptr<const EMException> inner)
    : EORXExceptionBase(code, text, std::move(inner)) {}

std::unique_ptr<EMException> EORXDBError::Clone() const { return std::make_unique<EORXDBError>(*this); }

void EORXDBError::Assign(const EMException& other) {
    EORXExceptionBase::Assign(other);
    if (const auto* db = dynamic_cast<const EORXDBError*>(&other)) {
        sqlState_ = db->sqlState_;
        sql_ = db->sql_;
    }
}

void EORXDBError::Raise() const { throw EORXDBError(*this); }

QString EORXDBError::Title() const { return QStringLiteral("Błąd bazy danych"); }
