// library/base/tests/sample_bank_list_window.h
#pragma once

// The bank list of the sample modules with a real list window, for the list window's tests. Test fixtures only.

#include "library/base/forms/list_window.h"
#include "library/base/tests/sample_bank_modules.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/status_button_bar.h"

#include <QThread>

// The bank list window: a caption by mode with the row count, adding, cloning, deleting (deactivating) and
// restoring banks, and a column-settings button as derived grid windows have it.
class TFmTestWykazBankow : public TFmORXWykazElementow {
public:
    TFmTestWykazBankow(TDmORXListaElementow* lista, int tryb) : TFmORXWykazElementow(nullptr, lista, tryb) {
        StatBar->AddButton("Kolumny", "Kolumny", QKeyCombination(Qt::ControlModifier, Qt::Key_F8));
    }

    bool Edycja = true;  // CzyEdycjaDozwolona
    int PozycjaPowrotu = -1;  // PobierzPozycjePowrotu
    bool JedenZaznaczony = false;  // CzyJedenZaznaczony
    int KolumnyWywolania = 0;
    int DopasowaniaPanelu = 0;
    bool DopasowanieWInnymWatku = false;

    void PobierzNazweKlucza(QString& key) override { key = "TestBanki"; }
    bool PobierzNazwyObrazkow(QString&, QString&, bool) override { return false; }
    void UstawKolumny(bool poOdswiezeniu) override {
        QString caption = Tryb == 0 ? "Banki" : "Wybór banku";
        if (poOdswiezeniu) caption += QString(" / znaleziono: %1").arg(Lista->PobierzLiczbe());
        setWindowTitle(caption);
    }
    bool CzyDodawanieDostepne() override { return true; }
    bool CzyKlonowanieDostepne() override { return true; }
    bool CzyUsuwanieDostepne() override { return true; }
    bool CzyPrzywracanieDostepne() override { return true; }
    bool CzyMoznaUsunac() override { return TFmORXWykazElementow::CzyMoznaUsunac() && aktywny(); }
    bool CzyMoznaPrzywrocic() override { return TFmORXWykazElementow::CzyMoznaPrzywrocic() && !aktywny(); }
    bool CzyEdycjaDozwolona() override { return Edycja; }
    int PobierzPozycjePowrotu() override { return PozycjaPowrotu; }
    bool CzyJedenZaznaczony() override { return JedenZaznaczony; }
    void DopasujPanelFiltrow() override {
        ++DopasowaniaPanelu;
        if (QThread::currentThread() != thread()) DopasowanieWInnymWatku = true;
        TFmORXWykazElementow::DopasujPanelFiltrow();
    }
    bool KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) override {
        if (TFmORXWykazElementow::KliknietoPrzyciskPaska(button, keysFree, mayAct)) return true;
        if (!button->HasName("Kolumny")) return false;
        ++KolumnyWywolania;
        return true;
    }

private:
    bool aktywny() { return Lista->Query.FieldByName("Aktywny")->GetAsInteger() != 0; }
};

// A bank list (own banks, or with the shops' replicas) whose window is the real one and whose elements show a
// scripted form; deleting asks first, as the product's lists do.
template <class Base>
class TDmTestListaBankowZOknem : public Base {
public:
    TDmTestListaBankowZOknem(QObject* owner, TORXKontekst* wykazy) : Base(owner, wykazy) {}

    FormScript Formularz;
    TDmTestBank* OstatniElement = nullptr;  // the element whose form was shown last
    TFmTestWykazBankow* OknoWykazu = nullptr;

    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override {
        auto okno = std::make_unique<TFmTestWykazBankow>(this, tryb);
        OknoWykazu = okno.get();
        return okno;
    }
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override {
        TORXModul<TDmORXElement> element = Base::UtworzElement(wzor);
        auto* bank = static_cast<TDmTestBank*>(element.get());
        bank->Formularz = &Formularz;
        OstatniElement = bank;
        return element;
    }
    void UsunElement(int id) override {
        if (TxTools::MsgBox("Czy usunąć bank?", "Pytanie", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        Base::UsunElement(id);
    }
};

using TDmTestBankiZOknem = TDmTestListaBankowZOknem<TDmTestListaBankow>;
using TDmTestBankiSklepowZOknem = TDmTestListaBankowZOknem<TDmTestListaBankowZeSklepami>;
