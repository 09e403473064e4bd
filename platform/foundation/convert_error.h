// platform/foundation/convert_error.h
#pragma once

#include "platform/foundation/exception.h"

// Raised when a text does not read as the value asked for (a date, a number). The message names the text, so a
// user who typed it or an administrator reading a log sees what was refused.
class EMConvertError : public EMException {
public:
    explicit EMConvertError(QString message, int code = 0, std::shared_ptr<const EMException> inner = {})
        : EMException(std::move(message), code, std::move(inner)) {}

    std::unique_ptr<EMException> Clone() const override { return std::make_unique<EMConvertError>(*this); }
    [[noreturn]] void Raise() const override { throw EMConvertError(*this); }
};
