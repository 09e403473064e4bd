// library/base/modules/module_windows.h
#pragma once

#include <QString>

class TMacSetOfCoords;

// The windows that the data modules open, as the modules see them. The edit forms and list windows live above
// the modules (they show the modules' data), so a module reaches its window only through these interfaces: the
// derived module's hook creates the concrete window and hands it over; the module shows it, reads the result
// and frees it on every path. A window never frees its module.

// The edit form (card) of one element module.
class IORXFormularzElementu {
public:
    virtual ~IORXFormularzElementu() = default;

    // View-only mode; set before the form is prepared and never changed by the form.
    virtual void SetTylkoPodglad(bool tylkoPodglad) = 0;
    // Restores the form's stored placement and the card's own settings.
    virtual void WczytajUstawieniaFormularza() = 0;
    // Fills every control from the element.
    virtual void OdswiezKontrolki() = 0;
    // Asked in edit mode after the preparation; false: the form is not shown.
    virtual bool CzyMoznaPokazac() = 0;
    // Shows the form modally; the modal result (modal_result.h).
    virtual int ShowModal() = 0;
    // A save through the form succeeded, whatever the window then ended with (also its close box).
    virtual bool CzyZapisano() const = 0;
    // Stores the placement and the card's own settings.
    virtual void ZapiszUstawieniaFormularza() = 0;
};

// The list window of one list module, in one of the modes 0..6 (0 browse, 1 choose one, 2 choose one with a
// search text, 3 choose by marks, 5 choose several, 6 show the marked ones).
class IORXOknoWykazu {
public:
    virtual ~IORXOknoWykazu() = default;

    // Modes 5 and 6: OK may accept an empty set of marks.
    virtual void SetPustyWyborDozwolony(bool dozwolony) = 0;
    // The marked (second id, id) pairs of modes 5 and 6, owned by the window.
    virtual TMacSetOfCoords& GetZaznaczone() = 0;
    // Splits the fixed pairs into those that stay marked (in `zaznaczone`) and those that stay unmarked.
    virtual void UstawStaleZaznaczenia(const TMacSetOfCoords* stale, const TMacSetOfCoords* zaznaczone) = 0;
    // Applies the fixed pairs to the marks once more.
    virtual void PrzywrocStaleZaznaczenia() = 0;
    // Whether the marks may be changed (false in mode 6).
    virtual bool CzyZaznaczanieDozwolone() = 0;
    // Prepares the window before it is shown: placement; with `full` also the search options, the controls and
    // the opening refresh of the list.
    virtual void Przygotuj(bool full) = 0;
    // Mode 2: the caption of the "all" button (the search text); nothing for an empty text.
    virtual void UstawTekstWszystko(const QString& text) = 0;
    // Shows the window modally; the modal result (modal_result.h).
    virtual int ShowModal() = 0;
    // Stores the search options and the placement.
    virtual void ZapiszUstawieniaOkna() = 0;
};
