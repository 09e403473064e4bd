// library/contractors/countries/flag_picture.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/database/connection.h"

#include <QString>

class QLabel;
class QListWidget;
class TORXKontekst;

// The picture window, in the small form the country card needs. The picture folders and the loading of a picture
// are the system data module's (TDmORXWDWykazy::PobierzKatalogZdjec, WczytajZdjecie).

// The picture kind of the flags of countries.
inline constexpr TORXTypZdjec kRodzajZdjeciaFlaga{1};

// The picture window over a picture folder: the folder's pictures in a list, the current one enlarged. With a
// choice allowed OK takes the current file (none when the folder is empty).
class TFmORXZdjecie : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXZdjecie(QWidget* owner, const QString& katalog, const QString& plik, bool wybor);

    QListWidget* LbPliki = nullptr;
    QLabel* ImgZdjecie = nullptr;

    // The file of the current list item, empty when none.
    QString WybranyPlik() const;

    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

private:
    void PokazBiezace();

    QString katalog_;
    bool wybor_;
};

// Opens the picture window of the kind over its folder (the system data module's picture folder of the kind), on
// file `plik`. With `wybor` and OK: true and `plik` the chosen file's bare name (empty when none was chosen).
// Otherwise false and `plik` as it was; without the folder false at once, with no window.
bool PokazZdjecie(TORXKontekst* context, QString& plik, bool wybor, TORXTypZdjec rodzaj);
