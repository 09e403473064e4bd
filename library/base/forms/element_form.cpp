// library/base/forms/element_form.cpp
#include "library/base/forms/element_form.h"

#include "library/base/forms/element_icon.h"
#include "library/base/modules/context.h"
#include "library/base/modules/element_module.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/status_button_bar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxForm");

QString tekst(const char* key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, QString::fromLatin1(key), 0, defaultText);
}

// Buttons whose design text the language may replace at creation, with their keys.
struct ButtonText {
    const char* name;
    const char* key;
};
const ButtonText kButtonTexts[] = {
    {"Zastosuj", "StatBarButtons1Text_00002"}, {"PrevCtrl", "StatBarButtons1Text_00004"},
    {"NextCtrl", "StatBarButtons1Text_00005"}, {"Enter", "StatBarButtons1Text_00006"},
    {"CtrlEnter", "StatBarButtons1Text_00007"},
};

std::vector<TORXPrzyciskPaska> cardButtons() {
    return {
        {QStringLiteral("OK"), QStringLiteral("Zapis i wyjście"), QKeyCombination(Qt::Key_F2), true},
        {QStringLiteral("Zastosuj"), QStringLiteral("Tylko zapis"), QKeyCombination(Qt::ShiftModifier, Qt::Key_F2),
         true},
        {QStringLiteral("Anuluj"), QStringLiteral("Wyjście bez zapisu"), QKeyCombination(Qt::Key_Escape), true},
    };
}

}  // namespace

TFmORXFormularzElementu::TFmORXFormularzElementu(QWidget* owner, TDmORXElement* element)
    : TFmORXWDDlgBase(owner, cardButtons()), BylNowy(element != nullptr && element->CzyNowy()) {
    setObjectName(QStringLiteral("FmORXFormularzElementu"));
    setWindowTitle(QStringLiteral("FmORXFormularzElementu"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    Image = new QLabel(ClientArea());
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(32, 32);
    Image->setScaledContents(true);
    layout->addWidget(Image, 0, Qt::AlignTop | Qt::AlignLeft);
    controlsArea_ = new QWidget(ClientArea());
    controlsArea_->setObjectName(QStringLiteral("ControlsArea"));
    layout->addWidget(controlsArea_, 1);
    SetSizeable(false);

    for (const ButtonText& b : kButtonTexts) {
        if (TMStatusButton* button = StatBar->FindButton(QString::fromLatin1(b.name)))
            button->SetText(tekst(b.key, button->GetText()));
    }

    Element = element;
    Wykazy = element != nullptr ? element->Wykazy : nullptr;
}

TFmORXFormularzElementu::~TFmORXFormularzElementu() = default;

// ---- hooks ----

void TFmORXFormularzElementu::UstawIkone() {
    QString main;
    QString overlay;
    PobierzNazwyIkon(main, overlay);
    RysujIkoneElementu(Wykazy, PobierzObrazek(), main, palette().color(QPalette::Window), overlay);
}

bool TFmORXFormularzElementu::CzyPorzucicZmiany() { return true; }

void TFmORXFormularzElementu::SprawdzPrzedZapisem() {}

void TFmORXFormularzElementu::ZapiszElement(bool bylNowy) {
    Element->Zapisz();
    PoZapisieElementu(bylNowy);
}

void TFmORXFormularzElementu::PoZapisieElementu(bool) {}

void TFmORXFormularzElementu::PoZatwierdzeniu(bool) {}

QLabel* TFmORXFormularzElementu::PobierzObrazek() {
    Image->setFixedSize(32, 32);
    return Image;
}

void TFmORXFormularzElementu::ZapiszParametry(TMacListOfIntegers*) {}

void TFmORXFormularzElementu::WczytajParametry(TMacListOfIntegers*) {}

bool TFmORXFormularzElementu::CzyMoznaZastosowac(bool&) { return false; }

bool TFmORXFormularzElementu::ObsluzPoleEdycji(QWidget*) { return false; }

bool TFmORXFormularzElementu::CzyMoznaZamknac(bool, bool) { return true; }

bool TFmORXFormularzElementu::CzyMoznaPokazac() { return true; }

void TFmORXFormularzElementu::WczytajPonownie() { Element->Wczytaj(Element->PobierzId()); }

void TFmORXFormularzElementu::ZapiszUstawienia(const QString&) {}

void TFmORXFormularzElementu::WczytajUstawienia(const QString&) {}

// ---- preparing and showing ----

void TFmORXFormularzElementu::SetTylkoPodglad(bool tylkoPodglad) { TylkoPodglad = tylkoPodglad; }

QString TFmORXFormularzElementu::KluczUstawien() {
    QString key;
    PobierzNazweKlucza(key);
    return QStringLiteral("Formularze\\") + key;
}

void TFmORXFormularzElementu::WczytajUstawieniaFormularza() {
    const QString key = KluczUstawien();
    TMacListOfIntegers params;
    WczytajPolozenieOkna(key, &params);
    WczytajUstawienia(key);
    WczytajParametry(&params);
}

void TFmORXFormularzElementu::ZapiszUstawieniaFormularza() {
    const QString key = KluczUstawien();
    TMacListOfIntegers params;
    ZapiszParametry(&params);
    ZapiszPolozenieOkna(key, &params);
    ZapiszUstawienia(key);
}

void TFmORXFormularzElementu::OdswiezKontrolki() {
    TFmORXWDDlgBase::OdswiezKontrolki();
    UstawIkone();
    PokazElement();
}

int TFmORXFormularzElementu::ShowModal() { return TFmORXWDDlgBase::ShowModal(); }

void TFmORXFormularzElementu::UstawZapisano() { Zapisano = true; }

// ---- the bar ----

void TFmORXFormularzElementu::UstawPasekStanu(TMStatusButtonBar* bar) {
    if (TMStatusButton* ok = bar->FindButton(QStringLiteral("OK"))) {
        ok->SetText(TylkoPodglad ? tekst("TFmORXFoModyfikuBText", QStringLiteral("OK"))
                                 : tekst("StatBarButtons1Text_00001", QStringLiteral("Zapis i wyjście")));
        ok->SetEnabled(CzyMoznaZapisac());
    }
    if (TMStatusButton* zastosuj = bar->FindButton(QStringLiteral("Zastosuj"))) {
        if (TylkoPodglad) {
            zastosuj->SetVisible(false);
        } else {
            bool zmieniony = Element->CzyZmieniony();
            const bool visible = CzyMoznaZastosowac(zmieniony);
            zastosuj->SetVisible(visible);
            zastosuj->SetEnabled(visible && CzyMoznaZapisac() &&
                                 (zmieniony || ObsluzPoleEdycji(PobierzAktywnaKontrolke())));
        }
    }
    if (TMStatusButton* anuluj = bar->FindButton(QStringLiteral("Anuluj"))) {
        anuluj->SetText(TylkoPodglad ? tekst("TFmORXFoModyfikuBText_00001", QStringLiteral("Anuluj"))
                                     : tekst("StatBarButtons1Text_00003", QStringLiteral("Wyjście bez zapisu")));
    }
    TFmORXWDDlgBase::UstawPasekStanu(bar);
}

bool TFmORXFormularzElementu::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK"))) return NacisnietoOK(mayAct);
    if (button->HasName(QStringLiteral("Zastosuj"))) return NacisnietoZastosuj(mayAct);
    if (button->HasName(QStringLiteral("Anuluj"))) return NacisnietoAnuluj(mayAct);
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

bool TFmORXFormularzElementu::PotwierdzZapis(const QString& key) {
    const QString question = TMLgTools::GetString(kSection, key, 0, QStringLiteral("Czy na pewno zapisać?"));
    return TxTools::MsgBox(question, windowTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TFmORXFormularzElementu::OdswiezPoBledzie() {
    // The controls show what the element holds; a failure here must not hide the error of the save.
    try {
        OdswiezKontrolki();
    } catch (...) {
    }
}

void TFmORXFormularzElementu::ZapiszWTransakcji(bool bylNowy) {
    TORXZakresTransakcji transakcja(Element->BazaDanych());
    // A new record whose insert is undone is new again: it must not keep the id the database gave it and then
    // take back, or the next save would update a row that does not exist.
    auto undoNewId = [&] {
        if (!transakcja.Wlasna() || !bylNowy || Element->CzyNowy()) return;
        QString idField;
        Element->PobierzNazwePolaId(idField);
        Element->Query.FieldByName(idField)->SetNull();
    };
    try {
        ZapiszElement(bylNowy);
        transakcja.Zatwierdz();
    } catch (...) {
        undoNewId();
        throw;
    }
}

void TFmORXFormularzElementu::PoZatwierdzeniuPokazujacBledy(bool bylNowy) {
    try {
        PoZatwierdzeniu(bylNowy);
    } catch (...) {
        EMException::ShowExceptionNow();
    }
}

bool TFmORXFormularzElementu::NacisnietoOK(bool mayAct) {
    if (!mayAct || !CzyMoznaZapisac()) return false;
    bool close = false;
    ZatwierdzAktywnaKontrolke();
    try {
        OdswiezTekstyEdytorow();
        if (TylkoPodglad) {
            SprawdzPrzedZapisem();
            close = true;
        } else if (!PytajOZapis || PotwierdzZapis(QStringLiteral("ifmrYesTxToolsMsgBox"))) {
            SprawdzPrzedZapisem();
            const bool bylNowy = Element->CzyNowy();
            ZapiszWTransakcji(bylNowy);
            close = true;
            UstawZapisano();
            PoZatwierdzeniuPokazujacBledy(bylNowy);
        }
    } catch (...) {
        OdswiezPoBledzie();
        throw;
    }
    if (close)
        SetModalResult(mrOk);
    else
        OdswiezKontrolki();
    return true;
}

bool TFmORXFormularzElementu::NacisnietoZastosuj(bool mayAct) {
    if (!mayAct || !CzyMoznaZapisac() || TylkoPodglad) return false;
    bool zmieniony = Element->CzyZmieniony();
    if (!CzyMoznaZastosowac(zmieniony)) return false;
    ZatwierdzAktywnaKontrolke();
    try {
        OdswiezTekstyEdytorow();
        if (PotwierdzZapis(QStringLiteral("ifmrYesTxToolsMsgBox_00001"))) {
            SprawdzPrzedZapisem();
            const bool bylNowy = Element->CzyNowy();
            ZapiszWTransakcji(bylNowy);
            // The save stands once committed, whether or not the reload below succeeds.
            UstawZapisano();
            WczytajPonownie();
            PoZatwierdzeniuPokazujacBledy(bylNowy);
        }
    } catch (...) {
        OdswiezPoBledzie();
        throw;
    }
    OdswiezKontrolki();
    return true;
}

bool TFmORXFormularzElementu::NacisnietoAnuluj(bool mayAct) {
    if (!mayAct) return false;
    if (!Zapisano)
        SetModalResult(mrCancel);
    else if (!Element->CzyZmieniony() || CzyPorzucicZmiany())
        SetModalResult(mrOk);
    return true;
}

void TFmORXFormularzElementu::FormCloseQuery(bool& canClose) {
    const int result = GetModalResult();
    if (result == mrCancel && Element->CzyZmieniony() && !CzyPorzucicZmiany()) canClose = false;
    if (!canClose) return;
    try {
        if (!CzyMoznaZamknac(result != mrCancel, BylNowy)) canClose = false;
    } catch (...) {
        // The check failed: the window closes all the same, with the error shown.
        EMException::ShowExceptionNow();
    }
}
