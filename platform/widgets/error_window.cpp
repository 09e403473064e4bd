// platform/widgets/error_window.cpp
#include "platform/widgets/error_window.h"

#include "platform/foundation/message_box.h"

#include "platform/foundation/exception.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString titleOf(const std::exception& error) {
    if (const auto* em = dynamic_cast<const EMException*>(&error)) return em->Title();
    return QStringLiteral("Błąd");
}

QString messageOf(const std::exception& error) {
    if (const auto* em = dynamic_cast<const EMException*>(&error)) return em->Message();
    return QString::fromUtf8(error.what());
}

int codeOf(const std::exception& error) {
    if (const auto* em = dynamic_cast<const EMException*>(&error)) return em->MacCode();
    return 0;
}

QString detailsOf(const std::exception& error) {
    const auto* em = dynamic_cast<const EMException*>(&error);
    QStringList paragraphs;
    // A chain is short; the limit only guards against a cycle built by mistake.
    int guard = 0;
    for (const EMException* inner = em ? em->Inner() : nullptr; inner != nullptr && guard < 64;
         inner = inner->Inner(), ++guard) {
        QString paragraph = inner->Title() + QStringLiteral(": ") + inner->Message();
        if (inner->MacCode() != 0) paragraph += QStringLiteral(" (kod %1)").arg(inner->MacCode());
        paragraphs << paragraph;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

// The icon of the error's kind, as the message-box flags of the error name it.
QStyle::StandardPixmap iconOf(const std::exception& error) {
    const auto* em = dynamic_cast<const EMException*>(&error);
    switch (em != nullptr ? em->MsgBoxIconFlags() & 0xF0 : 16) {
    case 48: return QStyle::SP_MessageBoxWarning;
    case 64: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxCritical;
    }
}

}  // namespace

TMErrorWindow::TMErrorWindow(const std::exception& error, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ErrorWindow"));
    setWindowTitle(titleOf(error));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(iconOf(error)).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    message_ = new QLabel(messageOf(error), this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setTextFormat(Qt::PlainText);

    const int code = codeOf(error);
    code_ = new QLabel(code != 0 ? QStringLiteral("Kod: %1").arg(code) : QString(), this);
    code_->setObjectName(QStringLiteral("Code"));
    code_->setVisible(code != 0);

    details_ = new QPlainTextEdit(detailsOf(error), this);
    details_->setObjectName(QStringLiteral("Details"));
    details_->setReadOnly(true);
    details_->setVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    detailsButton_ = buttons->addButton(QStringLiteral("Szczegóły"), QDialogButtonBox::ActionRole);
    detailsButton_->setObjectName(QStringLiteral("DetailsButton"));
    detailsButton_->setCheckable(true);
    detailsButton_->setVisible(!details_->toPlainText().isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(detailsButton_, &QPushButton::toggled, details_, &QWidget::setVisible);

    auto* text = new QVBoxLayout;
    text->addWidget(message_);
    text->addWidget(code_);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(details_, 1);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

QString TMErrorWindow::GetMessage() const { return message_->text(); }

QString TMErrorWindow::GetCodeText() const { return code_->text(); }

QString TMErrorWindow::GetDetails() const { return details_->toPlainText(); }

void TMErrorWindow::ShowException(const std::exception& error) {
    if (dynamic_cast<const EMAbort*>(&error) != nullptr) return;
    TMErrorWindow window(error, QApplication::activeWindow());
    window.exec();
}

void InstallErrorWindow() { SetErrorShower(&TMErrorWindow::ShowException); }

bool RunGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        EMException::ShowExceptionNow();
        return false;
    }
}

void ShowExceptionLater(std::exception_ptr error) {
    if (!error) return;
    auto show = [error] {
        try {
            std::rethrow_exception(error);
        } catch (...) {
            EMException::ShowExceptionNow();
        }
    };
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(0, app, show);
    else
        show();
}
