// library/contractors/countries/flag_picture.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QPixmap;
class TORXKontekst;

// Picture folders and the picture window, in the small form the country card needs.

// The picture kind of the flags of countries.
inline constexpr int kRodzajZdjeciaFlaga = 1;

// Where the pictures of a kind lie, as the session's settings keep it. Filled at start-up by the subsystem that
// owns the settings; an empty slot keeps no folder.
using TORXKatalogZdjec = std::function<QString(TORXKontekst& context, int rodzaj)>;
void UstawKatalogZdjec(TORXKatalogZdjec katalog);

// The picture folder of the kind, trimmed; true only when it is set and exists.
bool PobierzKatalogZdjec(TORXKontekst* context, int rodzaj, QString& katalog);

// Whether a stored file name is a plain name inside the folder: not empty, with no folder part ("/" or "\")
// and no "..". Names that reach here come from the database, so anything else is refused.
bool CzyNazwaZdjeciaBezpieczna(const QString& plik);

// Loads file `plik` of the kind's picture folder into `obraz`; false for an empty or unsafe name, a missing folder
// or a file that does not load.
bool WczytajZdjecie(TORXKontekst* context, int rodzaj, const QString& plik, QPixmap& obraz);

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

// Opens the picture window of the kind over its folder, on file `plik`. With `wybor` and OK: true and `plik` the
// chosen file's bare name (empty when none was chosen). Otherwise false and `plik` as it was; without the folder
// false at once, with no window.
bool PokazZdjecie(TORXKontekst* context, QString& plik, bool wybor, int rodzaj);
