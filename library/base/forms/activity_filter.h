// library/base/forms/activity_filter.h
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class TFmORXWykazZwykly;
class TMStatusButton;
class TMStatusButtonBar;

// The choice of active, deleted or all rows in a plain list window whose list keeps deactivated rows: the bold
// "F6" key label, the caption and the combo of the three choices in the window's filter panel, and the hidden
// F6 status button "FiltrAktywne" that drops the combo down from the grid. The list module holds the filter value
// (0 active, 1 deleted, any other all) and whether the user may change it; the window passes both in.
class TORXFiltrAktywnosciWykazu {
public:
    // Fills the window's filter panel with one row and shows it. `rdzen` names the controls: "Lbl" + rdzen + "1",
    // "Lbl" + rdzen + "2" and "Cb" + rdzen. `pozycje` are the three choices, localised.
    TORXFiltrAktywnosciWykazu(TFmORXWykazZwykly& okno, const QString& rdzen, const QString& etykieta,
                              const QStringList& pozycje);

    QLabel* Klawisz = nullptr;
    QLabel* Etykieta = nullptr;
    QComboBox* Wybor = nullptr;

    // The F6 button stays hidden; it is enabled while the filter may be changed.
    void UstawPasekStanu(TMStatusButtonBar* bar, bool dostepny);
    // Whether the button is this filter's F6 button.
    static bool CzyPrzyciskFiltru(TMStatusButton* button);
    // F6: from the grid, with actions allowed and the filter changeable, the combo takes the focus and drops down
    // (true); otherwise nothing (false).
    bool Otworz(bool mayAct, bool dostepny);
    // Shows the value (item 2 for any value but 0 and 1); the three controls are enabled while it may be changed.
    void Pokaz(int filtr, bool dostepny);
    // Takes the combo's choice into `filtr`. The same choice sends the focus back to the grid; a new one refreshes
    // the window once the combo's change has been taken in.
    void Zapisz(int& filtr);

private:
    TFmORXWykazZwykly& okno_;
};
