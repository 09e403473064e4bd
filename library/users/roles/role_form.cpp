// library/users/roles/role_form.cpp
#include "library/users/roles/role_form.h"

#include "library/users/roles/role.h"
#include "library/users/roles/role_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QString Tekst(const char* key, const QString& text) {
    return TMLgTools::GetString(QStringLiteral("OrxWyDok_FOrxFmRo"), QString::fromLatin1(key), 0, text);
}

// The right to add and change roles.
constexpr int kPrawoEdycjiRol = 1;

}  // namespace

TFmORXFormularzRoli::TFmORXFormularzRoli(QWidget* owner, TDmORXRola* rola)
    : TFmORXFormularzElementu(owner, rola), rola_(rola) {
    setObjectName(QStringLiteral("FmORXFormularzRoli"));
    auto* uklad = new QGridLayout(ControlsArea());
    uklad->setContentsMargins(0, 4, 0, 0);
    uklad->setHorizontalSpacing(8);
    LblNazwa = new QLabel(Tekst("LblNazwaCaption", QStringLiteral("Nazwa:")), ControlsArea());
    LblNazwa->setObjectName(QStringLiteral("LblNazwa"));
    EdNazwa = new QLineEdit(ControlsArea());
    EdNazwa->setObjectName(QStringLiteral("EdNazwa"));
    EdNazwa->setMinimumWidth(247);
    LblNazwa->setBuddy(EdNazwa);
    CbDomyslna = new QCheckBox(Tekst("CbDomyslCaption", QStringLiteral("Domyślna")), ControlsArea());
    CbDomyslna->setObjectName(QStringLiteral("CbDomyslna"));
    uklad->addWidget(LblNazwa, 0, 0);
    uklad->addWidget(EdNazwa, 0, 1);
    uklad->addWidget(CbDomyslna, 1, 1);
    uklad->setColumnStretch(1, 1);
    setWindowTitle(Tekst("Caption", QStringLiteral("Rola")));
    PodlaczKontrolke(EdNazwa);
    PodlaczKontrolke(CbDomyslna);
}

bool TFmORXFormularzRoli::CzyRolaNarzucona() {
    if (StanNarzucenia == 0) StanNarzucenia = CzyCentralaNarzucaRole(Wykazy, rola_->GetTyp()) ? 1 : -1;
    return StanNarzucenia > 0;
}

bool TFmORXFormularzRoli::CzyMoznaZapisac() {
    return Wykazy != nullptr && Wykazy->GetBazaDanych()->GetUprawnienia().Contains(kPrawoEdycjiRol);
}

bool TFmORXFormularzRoli::CzyEdycja() { return CzyMoznaZapisac() && !CzyRolaNarzucona(); }

void TFmORXFormularzRoli::ZapiszKontrolke(QWidget* control) {
    if (control == EdNazwa && CzyEdycja())
        rola_->SetNazwa(EdNazwa->text());
    else if (control == CbDomyslna && CzyEdycja())
        rola_->SetDomyslna(CbDomyslna->isChecked());
    TFmORXFormularzElementu::ZapiszKontrolke(control);
}

void TFmORXFormularzRoli::PoZmianieKontrolki(QWidget* control) {
    if (control == EdNazwa) {
        EdNazwa->setText(rola_->GetNazwa());
        EdNazwa->setEnabled(CzyEdycja());
    } else if (control == CbDomyslna) {
        CbDomyslna->setChecked(rola_->GetDomyslna());
        CbDomyslna->setEnabled(CzyEdycja());
    }
    TFmORXFormularzElementu::PoZmianieKontrolki(control);
}

void TFmORXFormularzRoli::SprawdzPrzedZapisem() {
    if (rola_->CzyNowy()) UzupelnijRoleStandardowe(Wykazy, true);
    TFmORXFormularzElementu::SprawdzPrzedZapisem();
}

void TFmORXFormularzRoli::PobierzNazwyIkon(QString& main, QString&) { main = QStringLiteral("Uzytkownik"); }

void TFmORXFormularzRoli::PokazElement() {
    const QString typ = NazwaTypuRoli(rola_->GetTyp());
    if (rola_->CzyNowy())
        setWindowTitle(Tekst("TFmORXFoDostosujstr", QStringLiteral("Nowa rola ")) + typ);
    else
        setWindowTitle(Tekst("TFmORXFoDostosujstr_00001", QStringLiteral("Rola ")) + typ + QStringLiteral(" [") +
                       QString::number(rola_->PobierzId()) + QStringLiteral("]"));
}
