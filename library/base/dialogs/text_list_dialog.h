// library/base/dialogs/text_list_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>
#include <QStringList>

#include <functional>

class TMHeader;
class TMTextGrid;

// The caller's veto of a deletion: given the text about to be deleted, true refuses it and `komunikat` says why.
using TORXSprawdzenieUsuniecia = std::function<bool(const QString& tekst, QString& komunikat)>;

// An editor of a short list of free texts: the texts sorted, new ones typed into the add row at the end, texts
// deleted (the caller may veto), saved or cancelled; a text is never changed in place. ";" is removed from new
// texts, since callers keep the list joined by ";". In view mode the list is only shown.
class TFmORXKonfiguracjaListyTekstow : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXKonfiguracjaListyTekstow(QWidget* owner, const QStringList& zrodlo, bool edycja,
                                   TORXSprawdzenieUsuniecia sprawdzenie);

    QWidget* PanTlo = nullptr;
    TMHeader* Header = nullptr;
    TMTextGrid* GrTeksty = nullptr;

    void UstawTytulKolumny(const QString& tytul);
    // Row count and editing follow the list and the mode; the grid is repainted.
    void OdswiezSiatke();
    // Makes the row current once the grid has finished with the event at hand.
    void ZlecPrzejscieDoWiersza(int wiersz);
    void ObsluzPrzejscieDoWiersza(int wiersz);

    // The texts as they stand in the dialog: the sorted source, then the new ones in the order typed.
    const QStringList& Teksty() const { return teksty_; }
    bool CzyZmieniona() const { return zmieniona_; }
    bool CzyEdycja() const { return edycja_; }

    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

    // The case-insensitive Polish order the lists are kept in.
    static void Sortuj(QStringList& teksty);

private:
    void PrzyjmijTekst(int col, int row, const QString& tekst);
    void Usun();

    QStringList teksty_;
    QString tytulKolumny_;
    bool edycja_;
    bool zmieniona_ = false;
    TORXSprawdzenieUsuniecia sprawdzenie_;
};

// Lets the user edit `lista` (or only see it, without `edycja`). True when the user saved: `lista` then holds the
// dialog's texts, sorted. False leaves `lista` as it was. An empty caption or column title keeps the default.
bool KonfigurujListeTekstow(QStringList& lista, const QString& tytulOkna, const QString& tytulKolumny,
                            const TORXSprawdzenieUsuniecia& sprawdzenie, bool edycja);
