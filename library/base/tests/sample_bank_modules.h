// library/base/tests/sample_bank_modules.h
#pragma once

// A small bank record and bank list over test tables, to drive the base element and list modules against the
// server. Test fixtures only: the product's bank modules live with their own subsystem.

#include "library/base/modules/context.h"
#include "library/base/modules/element_module.h"
#include "library/base/modules/list_module.h"
#include "library/base/modules/modal_result.h"
#include "platform/database/connection.h"
#include "platform/testing/database_test.h"

#include <functional>
#include <stdexcept>
#include <vector>

// The tables: the database's own banks and the shops' replicas of theirs, as a head office keeps them.
inline const char* const kSampleBankSchema =
    "create table TestBank (BankId serial primary key, Nazwa citext not null, Adres citext, "
    "Aktywny smallint not null default 1);"
    "create table SklepTestBank (SklepId integer not null, SklepBankId integer not null, BankId integer, "
    "Nazwa citext not null, Adres citext, Aktywny smallint not null default 1, primary key (SklepId, SklepBankId));";

class TestKontekst : public TORXKontekst {
public:
    explicit TestKontekst(TORXBazaDanych& db) : db_(db) {}
    TORXBazaDanych* GetBazaDanych() const override { return &db_; }
    TMCfgParam* PobierzParametr(int, bool) override { return nullptr; }

private:
    TORXBazaDanych& db_;
};

// What a scripted edit form does and what was done to it.
struct FormScript {
    bool moznaPokazac = true;
    int wynik = mrOk;
    std::function<void()> wTrakcie;  // runs while the form is "shown" (the user's edits, a save)
    bool zapisano = false;           // the form reports a save made while it was shown ("Zastosuj")
    // Record:
    std::vector<QString> wywolania;
    bool tylkoPodglad = false;
    bool zwolniony = false;
};

class FakeForm : public IORXFormularzElementu {
public:
    explicit FakeForm(FormScript& s) : s_(s) {}
    ~FakeForm() override { s_.zwolniony = true; }
    void SetTylkoPodglad(bool v) override { s_.tylkoPodglad = v; s_.wywolania.push_back("TylkoPodglad"); }
    void WczytajUstawieniaFormularza() override { s_.wywolania.push_back("WczytajUstawienia"); }
    void OdswiezKontrolki() override { s_.wywolania.push_back("OdswiezKontrolki"); }
    bool CzyMoznaPokazac() override {
        s_.wywolania.push_back("CzyMoznaPokazac");
        return s_.moznaPokazac;
    }
    int ShowModal() override {
        s_.wywolania.push_back("ShowModal");
        if (s_.wTrakcie) s_.wTrakcie();
        return s_.wynik;
    }
    void ZapiszUstawieniaFormularza() override { s_.wywolania.push_back("ZapiszUstawienia"); }
    bool CzyZapisano() const override { return s_.zapisano; }

private:
    FormScript& s_;
};

// The bank record. Switches let a test make one step fail.
class TDmTestBank : public TDmORXElement {
public:
    TDmTestBank(QObject* owner, TORXKontekst* wykazy) : TDmORXElement(owner, wykazy) {
        Query.Fields().Add("BankId", TMFieldType::ftInteger);
        Query.Fields().Add("Nazwa", TMFieldType::ftString);
        Query.Fields().Add("Adres", TMFieldType::ftString);
        Query.Fields().Add("Aktywny", TMFieldType::ftInteger);
        ++Zywe;
    }
    ~TDmTestBank() override { --Zywe; }

    static inline int Zywe = 0;                  // modules alive
    static inline int ZamknieciaPowiazanych = 0;  // ZamknijPowiazane calls that reached this class
    static inline bool BladPrzyTworzeniu = false;

    bool BladPoOtwarciu = false;     // PoOtwarciu of a loaded record raises (its companions fail to load)
    bool ZlySQL = false;             // the read statement fails on the server
    bool BladPoWstawieniu = false;   // DodajRekord raises after its insert
    int ZapisyHookow = 0;            // DodajRekord and AktualizujRekord calls
    FormScript* Formularz = nullptr;

    QString Nazwa() const { return Query.FieldByName("Nazwa")->GetAsString(); }
    void SetNazwa(const QString& v) { Query.FieldByName("Nazwa")->SetAsString(v); }

    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override {
        return Formularz ? std::make_unique<FakeForm>(*Formularz) : nullptr;
    }
    void PobierzNazwePolaId(QString& name) override { name = "BankId"; }
    void PrzygotujWczytanie(int id) override {
        Query.GetSQL() = QString("select BankId, Nazwa, Adres, Aktywny from %1 where BankId = %2")
                             .arg(ZlySQL ? "BrakTakiejTabeli" : "TestBank")
                             .arg(id);
    }
    void ZamknijPowiazane() override { ++ZamknieciaPowiazanych; }
    void PoOtwarciu(bool nowy, int) override {
        if (nowy ? BladPrzyTworzeniu : BladPoOtwarciu) throw std::runtime_error("PoOtwarciu failed");
        if (nowy) Query.FieldByName("Aktywny")->SetAsInteger(1);
    }
    int DodajRekord() override {
        ++ZapisyHookow;
        const TORXResult r = BazaDanych().Execute(
            "insert into TestBank (Nazwa, Adres, Aktywny) values ($1, $2, $3) returning BankId", params());
        if (BladPoWstawieniu) throw std::runtime_error("DodajRekord failed after the insert");
        return r.Scalar().toInt();
    }
    void AktualizujRekord(int id) override {
        ++ZapisyHookow;
        TORXParameters p = params();
        p.push_back(QString::number(id));
        BazaDanych().ExecSQL("update TestBank set Nazwa = $1, Adres = $2, Aktywny = $3 where BankId = $4", p);
    }
    void PrzygotujKopiowanie() override {
        Query.GetSQL() = QString("select * from SklepTestBank where SklepId = %1 and SklepBankId = %2")
                             .arg(ZrodloDrugieId)
                             .arg(ZrodloId);
    }

private:
    TORXParameters params() const {
        auto value = [&](const char* name) -> std::optional<QString> {
            const TMField* f = Query.FieldByName(name);
            if (f->GetIsNull()) return std::nullopt;
            return f->GetAsString();
        };
        return {value("Nazwa"), value("Adres"), value("Aktywny")};
    }
};

// A kind of record that shops do not replicate: the base's copy step.
class TDmTestBankBezKopii : public TDmTestBank {
public:
    using TDmTestBank::TDmTestBank;
    void PrzygotujKopiowanie() override { TDmORXElement::PrzygotujKopiowanie(); }
};

// What a scripted list window does and what was done to it.
struct WindowScript {
    int wynik = mrOk;
    bool zaznaczanieDozwolone = true;
    // Runs while the window is "shown": the user moves, marks, chooses.
    std::function<void(TDmORXListaElementow& lista, IORXOknoWykazu& okno)> wTrakcie;
    // Record:
    std::vector<int> tryby;
    QString tekstWszystko;
    bool pustyDozwolony = false;
    TMacSetOfCoords zaznaczonePrzedPokazaniem;
    TMacSetOfCoords staleZaznaczone;
    TMacSetOfCoords staleOdznaczone;
    int idDodanegoPrzyPokazaniu = 0;
    bool ustawieniaZapisane = false;
    int zwolnione = 0;
};

// A list window reduced to what the list module sees: the opening refresh, the marks and the modal result.
class FakeWindow : public IORXOknoWykazu {
public:
    FakeWindow(TDmORXListaElementow& lista, int tryb, WindowScript& s) : lista_(lista), s_(s) {
        s_.tryby.push_back(tryb);
    }
    ~FakeWindow() override { ++s_.zwolnione; }

    void SetPustyWyborDozwolony(bool v) override { s_.pustyDozwolony = v; }
    TMacSetOfCoords& GetZaznaczone() override { return zaznaczone_; }
    void UstawStaleZaznaczenia(const TMacSetOfCoords* stale, const TMacSetOfCoords* zaznaczone) override {
        s_.staleZaznaczone.Clear();
        s_.staleOdznaczone.Clear();
        int drugie = -1;
        int id = -1;
        for (int i = 0; stale->GetValues(i, drugie, id); ++i) {
            (zaznaczone->Contains(drugie, id) ? s_.staleZaznaczone : s_.staleOdznaczone).Add(drugie, id);
        }
    }
    void PrzywrocStaleZaznaczenia() override {
        int drugie = -1;
        int id = -1;
        for (int i = 0; s_.staleZaznaczone.GetValues(i, drugie, id); ++i) zaznaczone_.Add(drugie, id);
        for (int i = 0; s_.staleOdznaczone.GetValues(i, drugie, id); ++i) zaznaczone_.Remove(drugie, id);
    }
    bool CzyZaznaczanieDozwolone() override { return s_.zaznaczanieDozwolone; }
    void Przygotuj(bool full) override {
        if (!full) return;
        lista_.WOtwieraniuOkna = true;
        lista_.Odswiez();
        lista_.WOtwieraniuOkna = false;
    }
    void UstawTekstWszystko(const QString& text) override { s_.tekstWszystko = text; }
    int ShowModal() override {
        s_.zaznaczonePrzedPokazaniem.CopySet(zaznaczone_);
        s_.idDodanegoPrzyPokazaniu = lista_.IdDodanego;
        if (s_.wTrakcie) s_.wTrakcie(lista_, *this);
        return s_.wynik;
    }
    void ZapiszUstawieniaOkna() override { s_.ustawieniaZapisane = true; }

private:
    TDmORXListaElementow& lista_;
    WindowScript& s_;
    TMacSetOfCoords zaznaczone_{200};
};

// The bank list: the database's own banks, ordered by the sort field and then by id.
class TDmTestListaBankow : public TDmORXListaElementow {
public:
    TDmTestListaBankow(QObject* owner, TORXKontekst* wykazy, bool bezCachedUpdates = false)
        : TDmORXListaElementow(owner, wykazy, bezCachedUpdates) {
        Query.Fields().Add("BankId", TMFieldType::ftInteger);
        Query.Fields().Add("Nazwa", TMFieldType::ftString);
        Query.Fields().Add("Adres", TMFieldType::ftString);
        Query.Fields().Add("Aktywny", TMFieldType::ftInteger);
        ++Zywe;
    }
    ~TDmTestListaBankow() override { --Zywe; }

    static inline int Zywe = 0;
    WindowScript* Okno = nullptr;
    int PowtorzOtwarcie = 0;  // PoOtwarciu(true) asks for the query again this many times
    int Otwarcia = 0;         // opens of a refresh
    std::vector<bool> PoOdswiezeniach;
    bool OferujTekstowe = true;  // the filterable fields offered
    bool OferujLiczbowe = true;
    int UstawionyTrybFiltra = 0;

    QString Nazwa() const { return Query.FieldByName("Nazwa")->GetAsString(); }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (int i = 0; i < Query.GetCount(); ++i) out.push_back(Query.GetDisplayTextAt(i, 0).toInt());
        return out;
    }

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* tekstowe, TORXPolaFiltrowane* liczbowe) override {
        rodzaj = UstawionyTrybFiltra;
        if (OferujTekstowe) {
            tekstowe->DodajDostepne("Nazwa", true, "", "Nazwa");
            tekstowe->DodajDostepne("Adres", false, "", "Adres");
        }
        if (OferujLiczbowe) liczbowe->DodajDostepne("BankId", true, "", "Identyfikator");
    }
    bool CzyMoznaSortowacWg(QString& pole) override {
        for (const char* name : {"Nazwa", "Adres", "BankId"}) {
            if (TMField::IsTheSameName(pole, name)) {
                pole = name;
                return true;
            }
        }
        return false;
    }
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override {
        return Okno ? std::make_unique<FakeWindow>(*this, tryb, *Okno) : nullptr;
    }
    void PrzygotujSQL() override {
        QString sql = "select BankId, Nazwa, Adres, Aktywny from TestBank";
        TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, true, {}, 0, 0, BazaDanych().Sql());
        Query.GetSQL() = sql + "\n" + KlauzulaSortowania();
    }
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = "Bank"; }
    void PobierzNazwePolaId(QString& name) override { name = "BankId"; }
    void PobierzNazweBiezacego(QString& name) override { name = Nazwa(); }
    void WypelnijWiersz(TDmORXElement* element) override {
        for (const char* name : {"Nazwa", "Adres", "Aktywny"}) {
            Query.FieldByName(name)->SetAsString(element->Query.FieldByName(name)->GetAsString());
        }
    }
    bool PoOtwarciu(bool odswiezenie) override {
        if (!odswiezenie) return false;
        ++Otwarcia;
        return PowtorzOtwarcie-- > 0;
    }
    void PoOdswiezeniu(bool odswiezenie) override {
        PoOdswiezeniach.push_back(odswiezenie);
        TDmORXListaElementow::PoOdswiezeniu(odswiezenie);
    }
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override {
        TORXModul<TDmORXElement> element = TDmORXWDBase::Create<TDmTestBank>(nullptr, Wykazy);
        if (wzor) static_cast<TDmTestBank*>(element.get())->SetNazwa(static_cast<TDmTestBank*>(wzor)->Nazwa());
        return element;
    }
    void UsunElement(int id) override {
        BazaDanych().ExecSQL("update TestBank set Aktywny = 0 where BankId = $1", {QString::number(id)});
    }
    void PrzywrocElement(int id) override {
        BazaDanych().ExecSQL("update TestBank set Aktywny = 1 where BankId = $1", {QString::number(id)});
    }
};

// The bank list of a head office: its own banks (second id -1) and the shops' replicas (the shop as the
// second id), shown together.
class TDmTestListaBankowZeSklepami : public TDmTestListaBankow {
public:
    TDmTestListaBankowZeSklepami(QObject* owner, TORXKontekst* wykazy) : TDmTestListaBankow(owner, wykazy) {
        Query.Fields().Add("SklepId", TMFieldType::ftInteger);
    }
    void PrzygotujSQL() override {
        Query.GetSQL() =
            "select BankId, Nazwa, Adres, Aktywny, -1 as SklepId from TestBank "
            "union all select SklepBankId, Nazwa, Adres, Aktywny, SklepId from SklepTestBank "
            "order by SklepId, BankId";
    }
    bool PobierzIdBiezacego(int& drugieId, int& id) override {
        const bool jest = TDmORXListaElementow::PobierzIdBiezacego(drugieId, id);
        if (jest) drugieId = Query.FieldByName("SklepId")->GetAsInteger();
        return jest;
    }
    void WczytajBiezacy(TDmORXElement* element) override {
        int drugieId = -1;
        int id = -1;
        if (!PobierzIdBiezacego(drugieId, id)) return;
        if (drugieId >= 0) {
            element->Kopiuj(drugieId, id, false);
        } else {
            element->Wczytaj(id);
        }
    }
};
