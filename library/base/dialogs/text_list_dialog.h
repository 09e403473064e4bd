// library/base/dialogs/text_list_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TMHeader;
class TMTextGrid;

// The caller's veto of a deletion: given the text about to be deleted, true refuses it and `komunikat` says why.
using TORXSprawdzenieUsuniecia = std::function<bool(const QString& tekst, QString& komunikat)>;

// What sets one list of texts apart from another in the dialog below: its language section, names, default
// texts, buttons and manners. The texts here are the defaults; the section's texts replace them.
struct TORXOpisListyTekstow {
    QString Sekcja;           // language section of the window
    QString NazwaOkna;        // object names of the window and of its grid
    QString NazwaSiatki;
    QString KluczOkna;        // placement key ("Formularze\...")
    QString Tytul;            // caption and column title
    QString TytulKolumny;
    // The buttons after the bar's four navigation buttons. Any of them may be left out but the save button and
    // Anuluj; "Dodaj" moves to the add row, "Usun" deletes the current text.
    std::vector<TORXPrzyciskPaska> Przyciski;
    QString NazwaPrzyciskuZapisu;
    QString PytanieUsuniecia;  // the question before a deletion, followed by the text and "?"
    QString TytulZmian;        // caption of the save and cancel questions
    bool ZmianaWMiejscu = false;      // a text may be changed in place (else only added and deleted)
    bool ZamykanieJakAnuluj = false;  // the close box goes through Anuluj: after a change it asks first
};

// The short lists of free texts of the system (couriers, shipping kinds...), no renaming, close box cancels.
const TORXOpisListyTekstow& OpisListyTekstow();

// An editor of a short list of free texts: the texts sorted, new ones typed into the add row at the end, texts
// changed in place when the list allows it, deleted (the caller may veto), saved or cancelled. ";" is removed from
// typed texts, since callers keep the list joined by ";". In view mode the list is only shown.
class TFmORXKonfiguracjaListyTekstow : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    TFmORXKonfiguracjaListyTekstow(QWidget* owner, const QStringList& zrodlo, bool edycja,
                                   TORXSprawdzenieUsuniecia sprawdzenie,
                                   const TORXOpisListyTekstow& opis = OpisListyTekstow());

    QWidget* PanTlo = nullptr;
    TMHeader* Header = nullptr;
    TMTextGrid* GrTeksty = nullptr;

    const TORXOpisListyTekstow& Opis() const { return opis_; }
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
    void FormCloseQuery(bool& canClose) override;

    // The case-insensitive Polish order the lists are kept in.
    static void Sortuj(QStringList& teksty);

private:
    QString tekst(const QString& key, const QString& defaultText) const;
    void PrzyjmijTekst(int col, int row, const QString& tekst);
    void Usun();
    // Asks before changes are dropped; true (and the window may close) when there are none or the user agrees.
    bool ZgodaNaAnulowanie();

    TORXOpisListyTekstow opis_;
    QStringList teksty_;
    bool edycja_;
    bool zmieniona_ = false;
    bool mozeZamknac_ = false;
    TORXSprawdzenieUsuniecia sprawdzenie_;
};

// Runs the dialog modally with its placement; true when the user saved: `lista` then holds the dialog's texts,
// sorted. False leaves `lista` as it was.
bool PokazKonfiguracjeListy(TFmORXKonfiguracjaListyTekstow& dialog, QStringList& lista);

// Lets the user edit `lista` (or only see it, without `edycja`), as PokazKonfiguracjeListy. An empty caption or
// column title keeps the default.
bool KonfigurujListeTekstow(QStringList& lista, const QString& tytulOkna, const QString& tytulKolumny,
                            const TORXSprawdzenieUsuniecia& sprawdzenie, bool edycja);
