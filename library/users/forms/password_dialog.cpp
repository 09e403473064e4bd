// library/users/forms/password_dialog.cpp
#include "library/users/forms/password_dialog.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/widgets/status_button_bar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxDBZmianaHasla");
constexpr int kOperatorCheck = 4;

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

std::vector<TORXPrzyciskPaska> passwordButtons() {
    return {
        {QStringLiteral("OK"), tekst(QStringLiteral("StatBarButtons1Text_00001"), QStringLiteral("OK")),
         QKeyCombination(Qt::Key_F2), true},
        {QStringLiteral("Anuluj"), tekst(QStringLiteral("StatBarButtons1Text_00002"), QStringLiteral("Anuluj")),
         QKeyCombination(Qt::Key_Escape), true},
    };
}

QString captionOf(int context) {
    switch (context) {
        case 1: return tekst(QStringLiteral("Caption_00001"), QStringLiteral("Hasło nowego użytkownika"));
        case 2: return tekst(QStringLiteral("Caption_00002"), QStringLiteral("Awaryjna zmiana hasła"));
        case 3: return tekst(QStringLiteral("Caption_00003"), QStringLiteral("Hasło usług przedpłaconych"));
        default: return tekst(QStringLiteral("Caption_00004"), QStringLiteral("Potwierdzenie hasłem"));
    }
}

}  // namespace

TFmORXDBZmianaHasla::TFmORXDBZmianaHasla(QWidget* owner, const QString& identifier, int context)
    : TFmORXWDDlgBase(owner, passwordButtons()), context_(context) {
    setObjectName(QStringLiteral("FmORXDBZmianaHasla"));
    setWindowTitle(captionOf(context));
    auto* layout = new QFormLayout(ClientArea());
    layout->setContentsMargins(12, 12, 12, 12);
    LblIdentyfikator = new QLabel(identifier.trimmed(), ClientArea());
    LblIdentyfikator->setObjectName(QStringLiteral("LblIdentyfikator"));
    layout->addRow(tekst(QStringLiteral("LblIdentCaption"), QStringLiteral("Identyfikator:")), LblIdentyfikator);
    auto addField = [&](const char* name, const QString& label) {
        auto* edit = new QLineEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEchoMode(QLineEdit::Password);
        layout->addRow(label, edit);
        return edit;
    };
    const bool operatorCheck = context == kOperatorCheck;
    EdHaslo = addField("EdHaslo", operatorCheck ? tekst(QStringLiteral("LblHasloCaption"), QStringLiteral("Hasło:"))
                                                : tekst(QStringLiteral("LblNoweCaption"), QStringLiteral("Nowe hasło:")));
    EdPowtorzenie = addField("EdPowtorzenie", tekst(QStringLiteral("LblPowtCaption"), QStringLiteral("Powtórz hasło:")));
    if (operatorCheck) {
        layout->setRowVisible(EdPowtorzenie, false);
    }
    EdHaslo->setMinimumWidth(220);
    SetSizeable(false);
    EdHaslo->setFocus(Qt::OtherFocusReason);
}

void TFmORXDBZmianaHasla::Zainstaluj() {
    TORXBazaDanych::UstawOknoHasla([](TORXBazaDanych& db, const QString& identifier, QString& password, int context) {
        return PobierzHaslo(db, identifier, password, context);
    });
}

void TFmORXDBZmianaHasla::Akceptuj() {
    if (context_ != kOperatorCheck && EdHaslo->text() != EdPowtorzenie->text()) {
        EdPowtorzenie->clear();
        PokazKontrolke(EdPowtorzenie);
        throw EMException(tekst(QStringLiteral("RozneHasla"), QStringLiteral("Powtórzone hasło jest inne niż nowe hasło.")));
    }
    if (EdHaslo->text().contains(QChar(0)))
        throw EMException(tekst(QStringLiteral("ZnakNul"), QStringLiteral("Hasło zawiera niedozwolony znak.")));
    SetModalResult(mrOk);
}

bool TFmORXDBZmianaHasla::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK")) || button->HasName(QStringLiteral("Anuluj")))
        return mayAct && ZakonczPrzyciskiem(*this, *button, [this] { Akceptuj(); });
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXDBZmianaHasla::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    const QWidget* last = context_ == kOperatorCheck ? EdHaslo : EdPowtorzenie;
    if (control == last && !withCtrl) {
        goToNext = false;
        Akceptuj();
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

bool TFmORXDBZmianaHasla::PobierzHaslo(TORXBazaDanych& /*db*/, const QString& identifier, QString& password,
                                       int context, int /*reserved*/) {
    const auto window = std::make_unique<TFmORXDBZmianaHasla>(nullptr, identifier, context);
    const bool accepted = window->ShowModal() == mrOk;
    if (accepted) password = window->EdHaslo->text();
    window->EdHaslo->clear();
    window->EdPowtorzenie->clear();
    return accepted;
}
