// library/lists/find_id_dialog.h
#pragma once

#include "library/base/forms/dialog_form.h"
#include "library/base/modules/root_module.h"

#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class TDmORXListaKontrahentow;
class TORXKontekst;
class TORXSpeedButton;

// Asks for the system identifier of a row: an own identifier, or a shop with the shop's identifier of its copy.
// It only collects and checks the numbers; the list window finds the row.
class TFmORXWykLadWTle_SzukajId : public TFmORXWDDlgBase {
    Q_OBJECT
public:
    // scope: 0 own identifiers only, 1 replicas only, 2 both.
    TFmORXWykLadWTle_SzukajId(QWidget* owner, int scope, TORXKontekst* context);
    ~TFmORXWykLadWTle_SzukajId() override;

    QLabel* LblOpisGlowny = nullptr;
    QRadioButton* RbWlasne = nullptr;
    QLabel* LblSkrotWlasne = nullptr;
    QLabel* LblIdWlasny = nullptr;
    QLineEdit* MEdIdWlasny = nullptr;
    QRadioButton* RbRepliki = nullptr;
    QLabel* LblSkrotRepliki = nullptr;
    QLabel* LblIdSklepu = nullptr;
    QLineEdit* MEdIdSklepu = nullptr;
    QLineEdit* EdSklep = nullptr;
    TORXSpeedButton* SbSklep = nullptr;
    QLabel* LblIdRepliki = nullptr;
    QLineEdit* MEdIdRepliki = nullptr;

    // Lays the dialog out for its scope (run once before showing).
    void UstawTekstyIUklad();
    // Presets the dialog from the caller's pair.
    void Ustaw(int shopId, int id);
    // The result rules of OK: true with the pair to find.
    bool Wynik(int& shopId, int& id) const;
    // Looks the shop up; false (and the shop id -1) when the id is no shop.
    bool ZnajdzSklep();
    void SbSklepClick();

    void PobierzTekstKontrolki(QString& text, QWidget* control, bool display) override;
    void ZapiszKontrolke(QWidget* control) override;
    void PoZmianieKontrolki(QWidget* control) override;
    void ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) override;
    void UstawPasekStanu(TMStatusButtonBar* bar) override;
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override;
    bool ObsluzNawigacje(QWidget* control, bool forward) override;

    TORXKontekst* const Kontekst;
    const int Zakres;
    bool BladWprowadzania = false;
    int IdSklepu = -1;
    int NrSklepu = 0;
    QString NazwaSklepu;
    int IdWlasny = -1;
    int IdRepliki = -1;

private:
    bool wlasneDozwolone() const { return Zakres == 0 || Zakres == 2; }
    bool replikiDozwolone() const { return Zakres == 1 || Zakres == 2; }
    bool wejscieWlasne() const;
    bool wejscieRepliki() const;
    void odswiezWszystko();

    TORXModul<TDmORXListaKontrahentow> kontrahenci_;
};

// Runs the dialog; on true (shopId, id) is the identifier to find, shop id -1 for an own identifier. Cancel
// leaves the pair unchanged.
bool PokazSzukajId(TORXKontekst* context, int& shopId, int& id, int scope);
