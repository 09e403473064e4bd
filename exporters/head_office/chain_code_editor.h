// exporters/head_office/chain_code_editor.h
#pragma once

#include "exporters/head_office/head_office_configuration.h"

#include <QDialog>
#include <QString>

class QTableWidget;
class QTableWidgetItem;
class TMStatusButtonBar;
class TMStatusButton;

// "Kody DVL sklepów": the DVL chain code of every shop of the configuration's list, one row per shop (its name,
// its code). Every accepted cell changes the configuration's code at once; "Anuluj" (Esc) gives the
// configuration back the codes it had when the window opened, "Zapisz" (F2) keeps them, the one being typed
// included. A code that could not name a file or a request (a path, "..", a wildcard) is refused: the cell goes
// back to the code it had and a box says why. The codes reach storage when the configuration is next saved.
class TEdParametrySklMag : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kCodeColumn = 1;

    TEdParametrySklMag(QWidget* owner, morvan::TKonfiguracja& config);

    QTableWidget* GridParametrowSekcji = nullptr;
    TMStatusButtonBar* MStatusButtonBar1 = nullptr;

    void MStatusButtonBar1ButtonClick(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled);
    // The text of a code cell as the user leaves it: the shop's code, or refused (the cell shows the code again).
    void GridParametrowSekcjiAcceptText(int row, const QString& text);

private:
    morvan::TKonfiguracja& config_;
    QHash<int, QString> openedWith_;
    bool filling_ = false;
};
