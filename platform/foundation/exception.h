// platform/foundation/exception.h
#pragma once

#include <QString>
#include <QByteArray>
#include <exception>
#include <memory>

// Base of every exception the system raises: a message, a numeric code and an optional inner exception that
// caused it. Derived classes override Clone so a caught exception can be kept (for example by a worker thread)
// and shown later with its own type.
class EMException : public std::exception {
public:
    explicit EMException(QString message = {}, int code = 0, std::shared_ptr<const EMException> inner = {});
    ~EMException() override = default;

    const QString& Message() const { return message_; }
    void SetMessage(const QString& message);
    int MacCode() const { return code_; }
    void SetMacCode(int code) { code_ = code; }
    const EMException* Inner() const { return inner_.get(); }
    std::shared_ptr<const EMException> InnerShared() const { return inner_; }

    // A copy with the dynamic type of this exception.
    virtual std::unique_ptr<EMException> Clone() const;
    // Takes message, code and inner exception of `other`.
    virtual void Assign(const EMException& other);
    // Raises a copy of this exception with its dynamic type.
    [[noreturn]] virtual void Raise() const;
    // The caption of the window that shows this exception.
    virtual QString Title() const;
    // The icon of that window, as message-box flags (16 error, 48 exclamation, 64 information).
    virtual int MsgBoxIconFlags() const { return 16; }

    const char* what() const noexcept override { return utf8_.constData(); }

    // Shows the exception in the error window at once and does not rethrow. With no argument, the exception
    // being handled (inside a catch block) is shown. The silent abort shows nothing.
    static void ShowExceptionNow(const std::exception* e = nullptr);

private:
    QString message_;
    QByteArray utf8_;
    int code_ = 0;
    std::shared_ptr<const EMException> inner_;
};

// The silent abort: ends an operation that the user has already turned down; nobody shows it.
class EMAbort : public EMException {
public:
    EMAbort() : EMException(QStringLiteral("Operation aborted")) {}
    std::unique_ptr<EMException> Clone() const override { return std::make_unique<EMAbort>(*this); }
    [[noreturn]] void Raise() const override { throw EMAbort(*this); }
};

// Raises the silent abort.
[[noreturn]] void Abort();
