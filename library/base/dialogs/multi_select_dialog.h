// library/base/dialogs/multi_select_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/integer_sets.h"

#include <QString>
#include <QStringList>

#include <unordered_map>

class TMHeader;
class TMTextGrid;

// A list of options to choose any number of from: distinct integer values in the order they were added, a text
// for each, and the set of values selected now, with the caption, column title and placement key of the dialog
// that shows it (Wybierz). Values are never removed one by one; Wyczysc empties the list. A position outside
// the list reads as 0, an empty text or not selected, and setting it does nothing.
class TORXListaWartosciDoWyboru : private TMacListOfIntegers {
public:
    TORXListaWartosciDoWyboru();

    QString KluczOkna;                                  // where the dialog keeps its placement
    QString Tytul = QStringLiteral("Wybierz składniki");  // the dialog's caption
    QString TytulKolumny = QStringLiteral("Składniki");   // the title of its only column

    using TMacListOfIntegers::GetCount;

    // Empties the values, texts and selection; the caption, title and key stay.
    void Wyczysc();
    // Appends the value with its text, selected or not; false and no change when the value is there already.
    bool Dodaj(int wartosc, const QString& tekst, bool wybrana);
    int PobierzWartosc(int pozycja) const;
    QString PobierzTekst(int pozycja) const;
    bool CzyWybranaPozycja(int pozycja) const;
    void UstawWybranaPozycja(int pozycja, bool wybrana);
    // The position of the value, -1 when it is not in the list; when found, `wybrana` (if given) tells whether
    // it is selected.
    int Znajdz(int wartosc, bool* wybrana = nullptr) const;
    bool CzyWybranaWartosc(int wartosc) const { return wybrane_.Contains(wartosc); }
    int LiczbaWybranych() const { return wybrane_.GetCount(); }
    // The i-th selected value in the order of the set (ascending); 0 outside.
    int PobierzWybrana(int i) const;
    QString PobierzTekstWybranej(int i) const;
    // The selection becomes the values of the list that are in `zbior`; others in `zbior` are ignored.
    void UstawWybrane(const TMacSetOfIntegers& zbior);
    const TMacSetOfIntegers& PobierzWybrane() const { return wybrane_; }
    // Becomes a copy of `zrodlo`: key, caption, title, values, texts and selection.
    void Przypisz(const TORXListaWartosciDoWyboru& zrodlo);

    // Lets the user tick values in the multi-select dialog; true when the user confirmed. A cancel (Anuluj,
    // Esc, the close box) gives the list back the selection it had before.
    bool Wybierz();

private:
    QStringList teksty_;
    std::unordered_map<int, int> indeks_;  // value -> position
    TMacSetOfIntegers wybrane_;
};

// The multi-select dialog: one column of check boxes, one per value of the list. Ticks, Wszystkie (Ins), Zadna
// (Del) and Enter act on the list's selection at once. Enter on a row makes its value the only one selected; a
// second Enter on it confirms (Ctrl+Enter never confirms). OK with nothing selected asks first.
class TFmOrxMultiwybor : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    explicit TFmOrxMultiwybor(TORXListaWartosciDoWyboru* lista);

    TMHeader* HdSkladniki = nullptr;
    TMTextGrid* GrSkladniki = nullptr;
    TORXListaWartosciDoWyboru* Lista;

    // Shows the dialog over the list; true when the user confirmed.
    static bool Pokaz(TORXListaWartosciDoWyboru* lista);

    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void PoZmianieKontrolki(QWidget* control) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
};
