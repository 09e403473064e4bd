// library/stock/warehouse_form.cpp
#include "library/stock/warehouse_form.h"

#include "library/stock/warehouse.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/language_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace {

QString tekst(const char* key, const QString& defaultText) {
    return TMLgTools::GetString(QStringLiteral("OrxWyDok_FORXFmMg"), QString::fromLatin1(key), 0, defaultText);
}

// The system parameter that reckons every sales price from the purchase price.
constexpr int kParametrCenySpOdCenyZak = 4;
// The right to edit warehouses.
constexpr int kPrawoEdycjiMagazynow = 1;

}  // namespace

TFmORXFormularzMagazynu::TFmORXFormularzMagazynu(QWidget* owner, TDmORXMagazyn* magazyn)
    : TFmORXFormularzElementu(owner, magazyn), magazyn_(magazyn) {
    setObjectName(QStringLiteral("FmORXFormularzMagazynu"));

    auto* layout = new QGridLayout(ControlsArea());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);

    LblNazwa = new QLabel(QStringLiteral("Nazwa:"), ControlsArea());
    LblNazwa->setObjectName(QStringLiteral("LblNazwa"));
    EdNazwa = new QLineEdit(ControlsArea());
    EdNazwa->setObjectName(QStringLiteral("EdNazwa"));
    EdNazwa->setMinimumWidth(337);
    LblNazwa->setBuddy(EdNazwa);
    LblCenySp = new QLabel(QStringLiteral("Zmiany cen sp. na dostawach:"), ControlsArea());
    LblCenySp->setObjectName(QStringLiteral("LblCenySp"));
    CbCenySp = new QComboBox(ControlsArea());
    CbCenySp->setObjectName(QStringLiteral("CbCenySp"));
    CbCenySp->setMinimumWidth(209);

    layout->addWidget(LblNazwa, 0, 0);
    layout->addWidget(EdNazwa, 0, 1, 1, 2);
    layout->addWidget(LblCenySp, 1, 0, 1, 2);
    layout->addWidget(CbCenySp, 1, 2);
    layout->setColumnStretch(2, 1);

    LblNazwa->setText(tekst("LblNazwaCaption", LblNazwa->text()));
    LblCenySp->setText(tekst("LblCenySCaption", LblCenySp->text()));
    CbCenySp->clear();
    CbCenySp->addItem(tekst("CbCenySpItemsAdd", QStringLiteral("<wszystkie>")));
    CbCenySp->addItem(tekst("CbCenySpItemsAdd_00001", QStringLiteral("detaliczny")));
    CbCenySp->addItem(tekst("CbCenySpItemsAdd_00002", QStringLiteral("hurtowy")));
    CbCenySp->addItem(tekst("CbCenySpItemsAdd_00003", QStringLiteral("nocny")));

    TMCfgParam* parametr =
        Wykazy != nullptr ? Wykazy->PobierzParametr(kParametrCenySpOdCenyZak, false) : nullptr;
    PokazCenySp = parametr != nullptr && parametr->GetAsInteger() != 0;

    PodlaczKontrolke(EdNazwa);
    PodlaczKontrolke(CbCenySp);
    UlozKontrolki();
}

void TFmORXFormularzMagazynu::UlozKontrolki() {
    LblCenySp->setVisible(PokazCenySp);
    CbCenySp->setVisible(PokazCenySp);
    // The layouts place the controls; the window takes the height of what is shown.
    ControlsArea()->layout()->activate();
    if (layout() != nullptr) layout()->activate();
    setFixedHeight(sizeHint().height());
}

void TFmORXFormularzMagazynu::ZapiszKontrolke(QWidget* control) {
    if (control == EdNazwa) {
        if (CzyMoznaZapisac() && !TylkoPodglad && EdNazwa->text() != magazyn_->PobierzNazwe())
            magazyn_->UstawNazwe(EdNazwa->text());
    } else if (control == CbCenySp) {
        const int wybrane = CbCenySp->currentIndex();
        if (CzyMoznaZapisac() && !TylkoPodglad && PokazCenySp && wybrane >= 0 && wybrane <= 3 &&
            wybrane != magazyn_->PobierzCenySp())
            magazyn_->UstawCenySp(wybrane);
    }
    TFmORXFormularzElementu::ZapiszKontrolke(control);
}

void TFmORXFormularzMagazynu::PoZmianieKontrolki(QWidget* control) {
    const bool edycja = CzyMoznaZapisac() && !TylkoPodglad;
    if (control == EdNazwa) {
        EdNazwa->setText(magazyn_->PobierzNazwe());
        EdNazwa->setEnabled(edycja);
    } else if (control == CbCenySp) {
        CbCenySp->setCurrentIndex(magazyn_->PobierzCenySp());
        CbCenySp->setEnabled(edycja);
    }
    TFmORXFormularzElementu::PoZmianieKontrolki(control);
}

bool TFmORXFormularzMagazynu::CzyMoznaZapisac() {
    return Wykazy != nullptr && Wykazy->GetBazaDanych() != nullptr &&
           Wykazy->GetBazaDanych()->GetUprawnienia().Contains(kPrawoEdycjiMagazynow);
}

void TFmORXFormularzMagazynu::PobierzNazwyIkon(QString& main, QString&) { main = QStringLiteral("Magazyn"); }

void TFmORXFormularzMagazynu::PokazElement() {
    if (magazyn_->CzyNowy()) {
        setWindowTitle(tekst("str", QStringLiteral("Nowy magazyn")));
    } else {
        setWindowTitle(tekst("str_00001", QStringLiteral("Magazyn [")) + QString::number(magazyn_->PobierzId()) +
                       QStringLiteral("]"));
    }
}
