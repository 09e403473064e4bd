// library/base/dialogs/multi_select_dialog.cpp
#include "library/base/dialogs/multi_select_dialog.h"

#include "library/base/dialogs/small_dialog.h"
#include "library/base/modules/modal_result.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/grids.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QVBoxLayout>

#include <memory>

// ---- the list ----

TORXListaWartosciDoWyboru::TORXListaWartosciDoWyboru() : TMacListOfIntegers(100), wybrane_(100) { Wyczysc(); }

void TORXListaWartosciDoWyboru::Wyczysc() {
    TMacListOfIntegers::Clear();
    teksty_.clear();
    indeks_.clear();
    wybrane_.Clear();
}

bool TORXListaWartosciDoWyboru::Dodaj(int wartosc, const QString& tekst, bool wybrana) {
    if (indeks_.contains(wartosc)) return false;
    indeks_.emplace(wartosc, GetCount());
    TMacListOfIntegers::Add(wartosc);
    teksty_.append(tekst);
    if (wybrana) wybrane_.Add(wartosc);
    return true;
}

int TORXListaWartosciDoWyboru::PobierzWartosc(int pozycja) const {
    return pozycja >= 0 && pozycja < GetCount() ? GetValues(pozycja) : 0;
}

QString TORXListaWartosciDoWyboru::PobierzTekst(int pozycja) const {
    return pozycja >= 0 && pozycja < GetCount() ? teksty_.at(pozycja) : QString();
}

bool TORXListaWartosciDoWyboru::CzyWybranaPozycja(int pozycja) const {
    return pozycja >= 0 && pozycja < GetCount() && wybrane_.Contains(GetValues(pozycja));
}

void TORXListaWartosciDoWyboru::UstawWybranaPozycja(int pozycja, bool wybrana) {
    if (pozycja < 0 || pozycja >= GetCount()) return;
    if (wybrana) wybrane_.Add(GetValues(pozycja));
    else wybrane_.Remove(GetValues(pozycja));
}

int TORXListaWartosciDoWyboru::Znajdz(int wartosc, bool* wybrana) const {
    const auto found = indeks_.find(wartosc);
    if (found == indeks_.end()) return -1;
    if (wybrana != nullptr) *wybrana = wybrane_.Contains(wartosc);
    return found->second;
}

int TORXListaWartosciDoWyboru::PobierzWybrana(int i) const {
    return i >= 0 && i < wybrane_.GetCount() ? wybrane_.GetValues(i) : 0;
}

QString TORXListaWartosciDoWyboru::PobierzTekstWybranej(int i) const {
    if (i < 0 || i >= wybrane_.GetCount()) return {};
    return PobierzTekst(Znajdz(wybrane_.GetValues(i)));
}

void TORXListaWartosciDoWyboru::UstawWybrane(const TMacSetOfIntegers& zbior) {
    TMacSetOfIntegers wybrane(100);
    for (int wartosc : zbior.Values())
        if (indeks_.contains(wartosc)) wybrane.Add(wartosc);
    wybrane_ = wybrane;
}

void TORXListaWartosciDoWyboru::Przypisz(const TORXListaWartosciDoWyboru& zrodlo) {
    if (&zrodlo == this) return;
    Wyczysc();
    KluczOkna = zrodlo.KluczOkna;
    Tytul = zrodlo.Tytul;
    TytulKolumny = zrodlo.TytulKolumny;
    for (int i = 0; i < zrodlo.GetCount(); ++i)
        Dodaj(zrodlo.PobierzWartosc(i), zrodlo.PobierzTekst(i), zrodlo.CzyWybranaPozycja(i));
}

bool TORXListaWartosciDoWyboru::Wybierz() { return TFmOrxMultiwybor::Pokaz(this); }

// ---- the dialog ----

namespace {

std::vector<TORXPrzyciskPaska> multiSelectButtons() {
    return {
        {QStringLiteral("Ok"), QStringLiteral("OK"), QKeyCombination(Qt::Key_F2), true},
        {QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true},
        {QStringLiteral("Wszystkie"), QStringLiteral("Wszystko"), QKeyCombination(Qt::Key_Insert), true},
        {QStringLiteral("Zadna"), QStringLiteral("Nic"), QKeyCombination(Qt::Key_Delete), true},
    };
}

}  // namespace

TFmOrxMultiwybor::TFmOrxMultiwybor(TORXListaWartosciDoWyboru* lista) : TFmORXWDDlgBase(nullptr), Lista(lista) {
    setObjectName(QStringLiteral("FmOrxMultiwybor"));
    for (const TORXPrzyciskPaska& b : multiSelectButtons()) StatBar->AddButton(b.Name, b.Text, b.ShortCut, b.Visible);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    HdSkladniki = new TMHeader(ClientArea());
    HdSkladniki->setObjectName(QStringLiteral("HdSkladniki"));
    HdSkladniki->setFixedHeight(20);
    HdSkladniki->SetStretchLast(true);
    TMSection* section = HdSkladniki->Sections().Add(QStringLiteral("Skladniki"), QStringLiteral("Składniki"), 50);
    section->SetTitleAlignment(Qt::AlignHCenter);
    GrSkladniki = new TMTextGrid(ClientArea());
    GrSkladniki->setObjectName(QStringLiteral("GrSkladniki"));
    GrSkladniki->SetHeader(HdSkladniki);
    GrSkladniki->SetRowSelect(true);
    HdSkladniki->SetFocusControl(GrSkladniki);
    layout->addWidget(HdSkladniki);
    layout->addWidget(GrSkladniki, 1);

    GrSkladniki->OnGetText = [this](TMCustomGrid&, int, int row, QString& text) { text = Lista->PobierzTekst(row); };
    GrSkladniki->OnGetEditStyle = [](TMCustomGrid&, int, int, int& style, bool& allowEdit) {
        style = gesCheckBox;
        allowEdit = false;
    };
    GrSkladniki->OnGetCheckState = [this](TMCustomGrid&, int, int row, TMCheckState& state) {
        state.Shown = row >= 0 && row < Lista->GetCount();
        state.Checked = Lista->CzyWybranaPozycja(row);
    };
    GrSkladniki->OnButtonClick = [this](TMCustomGrid& grid, int, int row, bool checked) {
        if (row < 0 || row >= Lista->GetCount()) return;
        Lista->UstawWybranaPozycja(row, checked);
        grid.InvalidateRow(row);
        OdswiezStan();
    };
    GrSkladniki->OnCellClick = [this](TMCustomGrid& grid, int, int row, const TMCellClick& click) {
        if (!click.DoubleClick || click.Button != Qt::LeftButton || row < 0 || row >= Lista->GetCount()) return;
        if (grid.GetRow() != row) grid.SetRow(row);
        bool goToNext = true;
        ObsluzEnter(GrSkladniki, goToNext, click.Modifiers.testFlag(Qt::ControlModifier));
    };

    setWindowTitle(Lista->Tytul);
    if (HdSkladniki->Sections().GetCount() > 0) HdSkladniki->Sections().GetItem(0)->SetTitle(Lista->TytulKolumny);
    resize(449, 329);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(360, 180);
    GrSkladniki->setFocus(Qt::OtherFocusReason);
}

bool TFmOrxMultiwybor::Pokaz(TORXListaWartosciDoWyboru* lista) {
    // A cancelled choice must not reach the caller's filter: whatever ticks were made, the list gets back the
    // selection it came with unless the user confirmed.
    struct RestoreUnlessConfirmed {
        TORXListaWartosciDoWyboru* lista;
        TMacSetOfIntegers before;
        bool confirmed = false;
        ~RestoreUnlessConfirmed() {
            if (!confirmed) lista->UstawWybrane(before);
        }
    } restore{lista, lista->PobierzWybrane()};

    const auto dialog = std::make_unique<TFmOrxMultiwybor>(lista);
    restore.confirmed = PokazMalyDialog(*dialog, lista->KluczOkna) == mrOk;
    return restore.confirmed;
}

void TFmOrxMultiwybor::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    const int row = GrSkladniki->GetRow();
    if (control != GrSkladniki || row < 0 || row >= Lista->GetCount()) {
        TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
        return;
    }
    goToNext = false;
    if (!withCtrl && Lista->LiczbaWybranych() == 1 && Lista->CzyWybranaPozycja(row)) {
        StatBar->ButtonByName(QStringLiteral("Ok"))->DoClick();
        return;
    }
    TMacSetOfIntegers only;
    only.Add(Lista->PobierzWartosc(row));
    Lista->UstawWybrane(only);
    GrSkladniki->InvalidateGrid();
    OdswiezStan();
}

void TFmOrxMultiwybor::PoZmianieKontrolki(QWidget*) {
    GrSkladniki->SetRowCount(Lista->GetCount());
    GrSkladniki->InvalidateGrid();
}

bool TFmOrxMultiwybor::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("Ok"))) {
        if (!mayAct) return false;
        if (Lista->LiczbaWybranych() > 0 ||
            TxTools::MsgBox(QStringLiteral("Nic nie wybrano. Czy na pewno zatwierdzić?"),
                            QStringLiteral("Nie zaznaczono żadnej opcji"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            SetModalResult(mrOk);
        return true;
    }
    if (button->HasName(QStringLiteral("Anuluj"))) {
        if (!mayAct) return false;
        SetModalResult(mrCancel);
        return true;
    }
    const bool all = button->HasName(QStringLiteral("Wszystkie"));
    if (all || button->HasName(QStringLiteral("Zadna"))) {
        TMacSetOfIntegers values;
        if (all)
            for (int i = 0; i < Lista->GetCount(); ++i) values.Add(Lista->PobierzWartosc(i));
        Lista->UstawWybrane(values);
        GrSkladniki->InvalidateGrid();
        OdswiezStan();
        return true;
    }
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}
