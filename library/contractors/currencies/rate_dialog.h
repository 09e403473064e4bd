// library/contractors/currencies/rate_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "platform/foundation/date_time.h"

#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;
class TDmORXWaluta;
class TMEditor;

// The two-page dialog that enters, changes or removes one side's rate of a currency for one day: first the day,
// then the rate proposed from the nearest day of the history. It works on the currency's history in memory
// (QKursy) and, for the newest day, on the currency's current rate and default spread of the side; nothing
// reaches the database before the currency is saved.
class TFmORXKursWaluty : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    // `sprzedaz`: the sale side (Kurs...), else the purchase side (KursZak...).
    TFmORXKursWaluty(QWidget* owner, bool sprzedaz, TDmORXWaluta* waluta);
    ~TFmORXKursWaluty() override;

    QWidget* PanData = nullptr;
    QLabel* LblData = nullptr;
    QDateEdit* DtpData = nullptr;
    QWidget* PanKurs = nullptr;
    QCheckBox* CbJestKurs = nullptr;
    QLabel* LblKursZr = nullptr;
    TMEditor* MEdKursZr = nullptr;
    QLabel* LblSpread = nullptr;
    TMEditor* MEdSpread = nullptr;
    QLabel* LblKurs = nullptr;
    TMEditor* MEdKurs = nullptr;
    QLabel* LblNrTabeli = nullptr;
    QLineEdit* EdNrTabeli = nullptr;

    // The day being edited (midnight), whether its rate is kept (false removes it) and the values of the side.
    TDateTime Dzien = 0;
    bool Zapamietac = true;
    long double KursZr = 0;
    long double Spread = 0;
    long double Kurs = 0;
    QString NrTabeli;

    void PokazStroneDaty();
    void PokazStroneKursu();
    // Writes the day into the history (or removes the side's rate of it) and marks it changed.
    void ZapiszKurs();
    void DopasujWysokosc();
    bool CzyStronaKursu() const;

    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override;
    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;

private:
    struct Kolumny;
    const Kolumny& Strona() const;
    // The rows of the history around the day (-1 none): the day's own row, the nearest later and earlier ones
    // with their distances in days. With a rate column only rows that hold that rate count.
    struct Sasiedzi {
        int Dokladny = -1;
        int Pozniejszy = -1;
        int OdstepPozniejszego = 0;
        int Wczesniejszy = -1;
        int OdstepWczesniejszego = 0;
    };
    Sasiedzi ZnajdzDni(const QString* kolumnaKursu) const;
    // After a day of the side was removed: when no later day holds a rate of the side, the current rate and
    // spread follow the day that is now the newest with one (and stay when none is left).
    void PoUsunieciuDnia(int pozycja);

    bool sprzedaz_;
    TDmORXWaluta* waluta_;
};

// The value editor holds the text the form gives it for editing: nothing was typed into it.
bool CzyEdytorBezZmian(TFmORXWDBase& form, TMEditor* editor);

// Opens the dialog on the currency's history; true when it ended with OK.
bool EdytujKursWaluty(TDmORXWaluta* waluta, bool sprzedaz);
