// library/base/tests/sample_bank_form.h
#pragma once

// A bank card over the sample bank module, to drive the edit form's protocol with real widgets against the
// server. Test fixtures only.

#include "library/base/errors/wd_error.h"
#include "library/base/forms/element_form.h"
#include "library/base/tests/sample_bank_modules.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <utility>
#include <vector>

// What the sample card does and what was done to it.
struct BankCardScript {
    bool prawoZapisu = true;         // CzyMoznaZapisac
    bool oferujZastosuj = true;      // CzyMoznaZastosowac
    bool porzucZmiany = true;        // CzyPorzucicZmiany's answer
    bool moznaZamknac = true;        // CzyMoznaZamknac's answer
    bool odmowaPrzedZapisem = false;  // SprawdzPrzedZapisem refuses
    bool bladPoZatwierdzeniu = false;  // PoZatwierdzeniu fails
    bool bladPoZapisie = false;        // PoZapisieElementu fails after the element was written
    // Record:
    int pytaniaOPorzucenie = 0;
    std::vector<std::pair<bool, bool>> zamkniecia;  // the arguments of CzyMoznaZamknac
    std::vector<bool> zatwierdzenia;                // PoZatwierdzeniu's bylNowy
};

class TFmTestBank : public TFmORXFormularzElementu {
public:
    TFmTestBank(TDmTestBank* bank, BankCardScript& script)
        : TFmORXFormularzElementu(nullptr, bank), bank_(*bank), s_(script) {
        auto* layout = new QFormLayout(ControlsArea());
        layout->setContentsMargins(0, 0, 0, 0);
        EdNazwa = new QLineEdit(ControlsArea());
        EdNazwa->setObjectName("EdNazwa");
        EdNazwa->setMinimumWidth(260);
        EdAdres = new QLineEdit(ControlsArea());
        EdAdres->setObjectName("EdAdres");
        CbAktywny = new QCheckBox("Aktywny", ControlsArea());
        CbAktywny->setObjectName("CbAktywny");
        layout->addRow(new QLabel("Nazwa:", ControlsArea()), EdNazwa);
        layout->addRow(new QLabel("Adres:", ControlsArea()), EdAdres);
        layout->addRow(QString(), CbAktywny);
        for (QWidget* control : {static_cast<QWidget*>(EdNazwa), static_cast<QWidget*>(EdAdres),
                                 static_cast<QWidget*>(CbAktywny)})
            PodlaczKontrolke(control);
    }

    QLineEdit* EdNazwa;
    QLineEdit* EdAdres;
    QCheckBox* CbAktywny;

    void ZapiszKontrolke(QWidget* control) override {
        if (control == EdNazwa) {
            const QString nazwa = EdNazwa->text().trimmed();
            if (nazwa.isEmpty()) throw EMException("Nazwa banku nie może być pusta");
            if (nazwa != bank_.Nazwa()) bank_.SetNazwa(nazwa);
        } else if (control == EdAdres) {
            TMField* adres = bank_.Query.FieldByName("Adres");
            if (adres->GetAsString() != EdAdres->text()) adres->SetAsString(EdAdres->text());
        } else if (control == CbAktywny) {
            TMField* aktywny = bank_.Query.FieldByName("Aktywny");
            const int value = CbAktywny->isChecked() ? 1 : 0;
            if (aktywny->GetAsInteger() != value) aktywny->SetAsInteger(value);
        } else {
            TFmORXFormularzElementu::ZapiszKontrolke(control);
        }
    }

    void PoZmianieKontrolki(QWidget* control) override {
        const bool edycja = CzyMoznaZapisac() && !TylkoPodglad;
        if (control == EdNazwa) {
            EdNazwa->setText(bank_.Nazwa());
            EdNazwa->setReadOnly(!edycja);
        } else if (control == EdAdres) {
            EdAdres->setText(bank_.Query.FieldByName("Adres")->GetAsString());
            EdAdres->setReadOnly(!edycja);
        } else if (control == CbAktywny) {
            CbAktywny->setChecked(bank_.Query.FieldByName("Aktywny")->GetAsInteger() != 0);
            CbAktywny->setEnabled(edycja);
        } else {
            TFmORXFormularzElementu::PoZmianieKontrolki(control);
        }
    }

    bool CzyMoznaZapisac() override { return s_.prawoZapisu; }
    void PobierzNazweKlucza(QString& key) override { key = "Bank"; }
    void PobierzNazwyIkon(QString& main, QString& overlay) override {
        main = "Bank";
        if (bank_.Query.FieldByName("Aktywny")->GetAsInteger() == 0) overlay = "ElementUsuniety";
    }
    void PokazElement() override {
        setWindowTitle(bank_.CzyNowy() ? QString("Nowy bank") : QString("Bank [%1]").arg(bank_.PobierzId()));
    }
    bool CzyMoznaZastosowac(bool& zmieniony) override { return s_.oferujZastosuj; }
    bool ObsluzPoleEdycji(QWidget* control) override {
        return control == EdNazwa && EdNazwa->text().trimmed() != bank_.Nazwa();
    }
    bool CzyPorzucicZmiany() override {
        ++s_.pytaniaOPorzucenie;
        return s_.porzucZmiany;
    }
    void SprawdzPrzedZapisem() override {
        if (s_.odmowaPrzedZapisem) throw EORXWDError(2033);
    }
    void PoZapisieElementu(bool) override {
        if (s_.bladPoZapisie) throw EMException("Nie udało się zapisać rachunków banku");
    }
    void PoZatwierdzeniu(bool bylNowy) override {
        s_.zatwierdzenia.push_back(bylNowy);
        if (s_.bladPoZatwierdzeniu) throw EMException("Nie udało się odświeżyć listy banków");
    }
    bool CzyMoznaZamknac(bool zatwierdzony, bool bylNowy) override {
        s_.zamkniecia.emplace_back(zatwierdzony, bylNowy);
        return s_.moznaZamknac;
    }

private:
    TDmTestBank& bank_;
    BankCardScript& s_;
};

// The sample bank module whose card is the sample card.
class TDmTestBankZKarta : public TDmTestBank {
public:
    using TDmTestBank::TDmTestBank;
    BankCardScript Karta;
    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override {
        return std::make_unique<TFmTestBank>(this, Karta);
    }
};
