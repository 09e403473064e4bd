// library/goods/goods_record.h
#pragma once

#include "library/base/modules/element_module.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/query.h"

#include <QString>

#include <functional>
#include <memory>

class TDmORXWDWykazy;
class TDmORXListaKontrahentow;
class TDmORXTowar;
class TMacSetOfIntegers;
class TMField;

// The goods card record: one row of Towar joined with the item's packaging link (Powiazanie) and three note
// slots, with the item's companion data sets, which are read on first use and forgotten whenever another item
// is loaded or a new one is started.
//
// Every window, list and document reads and changes a goods item through the typed accessors, never through
// the fields: they decide how NULL is shown (-1 for a missing reference, 0 or false for a missing number or
// flag, empty text), which values are clamped or cleaned, and which writes have side effects. A setter changes
// only the record's row; nothing reaches the database before the record is saved.
//
// Create it with TDmORXWDBase::Create<TDmORXTowar>(owner, context): it starts as a new goods item with the
// defaults of the system parameters, read once when the record is made.
class TDmORXTowar : public TDmORXElement {
public:
    // Change codes of goods, registered with table value 9.
    static constexpr int kTabelaZmian = 9;
    static constexpr int kZmianaNotatek = 206;
    // The note slots loaded with the goods row.
    static constexpr int kSlotKCStatus = 10;
    static constexpr int kSlotKCCenySp = 11;
    static constexpr int kSlotDrukarek = 29;
    static constexpr int kSlotLokalizacji = 142;

    TDmORXTowar(QObject* owner, TDmORXWDWykazy* wykazy);
    ~TDmORXTowar() override;

    // --- companions, read on first use ----------------------------------------------------------------------
    // Stock per warehouse, extra codes, parameter values, gastronomy add-ons: declared here, bound to the
    // connection when an item is opened, opened by the operations that need them.
    TKMQuery QStany;
    TKMQuery QDodKody;
    TKMQuery QWartosci;
    TKMQuery QDodatki;
    // The supplier and receiver lists of the item; none until first used.
    TORXModul<TDmORXListaKontrahentow> Dostawcy;
    TORXModul<TDmORXListaKontrahentow> Odbiorcy;
    // The excise component list of the item was changed.
    bool SkladnikiAkcyzyZmienione = false;

    // --- settings read when the record is made -----------------------------------------------------------------
    bool MarzeZAsortymentu = false;
    bool OdswiezBuforPoZapisie = true;
    int DomyslnyAsortyment = -1;
    int DomyslnaJM = -1;
    QString DomyslnaStawka;
    QString PrefixCKU;
    long double DomyslnyRabatNaKasach = 0;
    bool UlamkoweStawkiVat = false;
    bool AutomatycznePLU = false;
    bool BlokadaSkrotu = false;
    bool BlokadaStawki = false;
    bool BlokadaKodu = true;
    int RachunekMarzy = 0;
    int RachunekRabatuHurtowego = 0;
    int RachunekNarzutuNocnego = 0;
    int DomyslnieCenaOtwarta = 0;
    bool WysNaKasyNowyTowar = false;
    bool WszystkieCenySpLiczoneOdCenyZak = false;
    bool SprzedazKontenerow = false;
    // The head-office control marks were changed and must be saved.
    bool KCStatusZmieniony = false;
    bool KCCenySpZmienione = false;

    // Set by the EDI goods comparison window: called by the assortment list window with this record and a new
    // assortment module before its form is shown, and after it was saved.
    std::function<void(TDmORXTowar& towar, TDmORXElement& asortyment)> PrzedDodaniemAsortymentu;
    std::function<void(TDmORXTowar& towar, TDmORXElement& asortyment)> PoDodaniuAsortymentu;

    // --- element operations ------------------------------------------------------------------------------------
    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("TowId"); }
    bool CzySaZmianyWBuforze() override;
    void PrzygotujWczytanie(int id) override;
    void ZamknijPowiazane() override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

    // The goods card window, made by the goods card's own library and installed at start-up: the record never
    // links the window. Without it UtworzFormularz raises.
    using TFabrykaFormularza = std::function<std::unique_ptr<IORXFormularzElementu>(TDmORXTowar& towar)>;
    static void UstawFabrykeFormularza(TFabrykaFormularza fabryka);

    // The short-name rules, installed at start-up by the short-names module. `Przygotuj` normalises a typed
    // short name (towar none: no uniqueness among goods), `Utworz` makes one from a goods name; both give the
    // empty text when nothing usable remains. Without them a typed short name is only trimmed and no short
    // name is made from the name.
    struct TNazwySkrocone {
        std::function<QString(const QString& wpisany, TDmORXTowar* towar, int towId, bool unikalnaWBazie)> Przygotuj;
        std::function<QString(const QString& nazwa, TDmORXTowar& towar, int towId, bool unikalnaWBazie)> Utworz;
    };
    static void UstawNazwySkrocone(TNazwySkrocone nazwy);

    // --- identity, name and code ---------------------------------------------------------------------------
    int GetAsId() const;
    void SetAsId(int value);
    int GetArtId() const;
    void SetArtId(int value);
    int GetJMId() const;
    void SetJMId(int value);
    int GetKatId() const;
    void SetKatId(int value);
    int GetProducent() const;
    void SetProducent(int value);
    QString GetNazwa() const;
    void SetNazwa(const QString& value);
    QString GetSkrot() const;
    void SetSkrot(const QString& value);
    void ClearSkrot();
    QString GetKod() const;
    void SetKod(const QString& value);
    QString GetSubsysKoduGlownego() const;
    void SetSubsysKoduGlownego(const QString& value);
    int GetTypTowaru() const;
    void SetTypTowaru(int value);
    QString GetIndeks1() const;
    void SetIndeks1(const QString& value);
    QString GetIndeks2() const;
    void SetIndeks2(const QString& value);
    QString GetOpis1() const;
    void SetOpis1(const QString& value);
    QString GetOpis2() const;
    void SetOpis2(const QString& value);
    QString GetOpis3() const;
    void SetOpis3(const QString& value);
    QString GetOpis4() const;
    void SetOpis4(const QString& value);
    int GetTermWazn() const;
    void SetTermWazn(int value);
    int GetAkcyzowy() const;
    void SetAkcyzowy(int value);
    bool GetAktywny() const;
    void SetAktywny(bool value);
    TDateTime GetZmiana();

    // --- logistics -------------------------------------------------------------------------------------------
    int GetWaga() const;
    void SetWaga(int value);
    int GetSzerokosc() const;
    void SetSzerokosc(int value);
    int GetWysokosc() const;
    void SetWysokosc(int value);
    int GetGlebokosc() const;
    void SetGlebokosc(int value);
    int GetStatusZam() const;
    void SetStatusZam(int value);
    bool HasMinCenaSp() const;
    long double GetMinCenaSp() const;
    void SetMinCenaSp(long double value);
    TDateTime GetNowoscOd() const;
    void SetNowoscOd(TDateTime value);
    int GetNowoscPrzez() const;
    void SetNowoscPrzez(int value);
    bool GetWysylacNaSklepInternetowy() const;
    void SetWysylacNaSklepInternetowy(bool value);
    QString GetCKU() const;
    void SetCKU(const QString& value);
    QString GetKodCN() const;
    void SetKodCN(const QString& value);
    QString GetGrupaGTU() const;
    void SetGrupaGTU(const QString& value);
    int GetKrajIdPochodzenia() const;
    void SetKrajIdPochodzenia(int value);
    QString GetLokalizacja() const;
    void SetLokalizacja(const QString& value);
    int GetUkrycNaKasie() const;
    void SetUkrycNaKasie(int value);
    int GetSledzPartii() const;
    void SetSledzPartii(int value);
    int GetObslugaPartii() const;
    void SetObslugaPartii(int value);
    // The VAT rate in hundredths of a percent (-1 exempt); NULL (no rate chosen) reads 0, so HasStawka tells
    // it from a rate of 0.
    bool HasStawka() const;
    int GetStawka() const;

    // --- packaging link --------------------------------------------------------------------------------------
    int GetOpakId() const;
    void SetOpakId(int value);
    long double GetIleWOpak() const;
    void SetIleWOpak(long double value);
    bool GetTandem() const;
    void SetTandem(bool value);
    bool GetPrzeznaczenieUE() const;
    void SetPrzeznaczenieUE(bool value);
    bool GetPrzeznaczeniePozaUE() const;
    void SetPrzeznaczeniePozaUE(bool value);

    // --- head-office locks: in force only at a shop, for goods with a CKU ------------------------------------
    bool GetBlokDostawcow();
    void SetBlokDostawcow(bool value);
    bool GetBlokCenyZak();
    void SetBlokCenyZak(bool value);
    bool GetBlokCenSp();
    void SetBlokCenSp(bool value);
    bool GetBlokZmian();
    void SetBlokZmian(bool value);

    // --- kitchen printers (1..10) ----------------------------------------------------------------------------
    int GetNrDrukarki() const;
    void SetNrDrukarki(int value);
    bool GetDrukarkiKuchenne(TMacSetOfIntegers& drukarki) const;
    void SetDrukarkiKuchenne(const TMacSetOfIntegers& drukarki);
    void DodajDrukarkeKuchenna(int nr);
    void UsunDrukarkeKuchenna(int nr);
    bool CzyDrukarkaKuchenna(int nr) const;

    // --- names of the article and the unit -------------------------------------------------------------------
    // A failed read answers "<błąd odczytu>" (names) or 3 (precision) instead of raising.
    QString GetNazwaArtykulu();
    QString GetNazwaJednostki();
    int GetPrecyzjaJednostki();

    // --- head-office instructions for this shop, read once in the record's life -----------------------------
    void WczytajPoleceniaCentrali();
    QString GetSpecjalneBlokadyWSklepie();
    bool GetWolnoDodawacKodyEAN();
    bool GetWolnoDodawacKodyWazone();
    bool GetWolnoDodawacKodyInne();
    bool CzyStratyNarzucone();

    // The session context the record was made with.
    TDmORXWDWykazy* Kontekst() const { return kontekst_; }

protected:
    // Reads the settings the record keeps for its life, then starts it as a new goods item.
    void AfterConstruction() override;

private:
    struct Slowo;

    TMField* Pole(const QString& name) const;
    int Odwolanie(const QString& name) const;
    void UstawOdwolanie(const QString& name, int value);
    int LiczbaNieujemna(const QString& name) const;
    void UstawLiczbeNieujemna(const QString& name, int value);
    void UstawTekst(const QString& name, const QString& value);
    void UstawFlage(const QString& name, bool value);
    bool Blokada(const QString& name);
    void UstawBitPrzeznaczenia(int bit, bool value);
    bool CzySklep();
    void ZapomnijPowiazane();
    void WpiszDomyslne();
    // The name of record `id` of a dictionary, through the cache `slowo`; raises when it cannot be read.
    void WczytajSlowo(Slowo& slowo, int id);

    TDmORXWDWykazy* kontekst_;
    std::unique_ptr<Slowo> artykul_;
    std::unique_ptr<Slowo> jednostka_;

    bool poleceniaWczytane_ = false;
    QString specjalneBlokadyWSklepie_;
    bool wolnoDodawacKodyEAN_ = true;
    bool wolnoDodawacKodyWazone_ = true;
    bool wolnoDodawacKodyInne_ = true;
    bool narzucacSklepomStraty_ = false;
};

// Whether the user may create goods cards of the press subkind (right 78, no "NWPR" among the shop's special
// locks), and of the other kinds (right 12, no "NWTW").
bool CzyWolnoDodawacPrase(TDmORXWDWykazy* wykazy, const QString& specjalneBlokady);
bool CzyWolnoDodawacTowary(TDmORXWDWykazy* wykazy, const QString& specjalneBlokady);
// Whether the special locks text holds the markers "NWTW" (no new goods) and "NWPR" (no new press goods).
void OdczytajBlokadyNowosci(bool& nwtw, bool& nwpr, const QString& tekst);

// The text trimmed, cut to `n` characters when longer (n below 0 counts as 0) and trimmed again.
QString ObetnijTekst(const QString& tekst, int n);

// The packed columns: Rezerwa1 "storage kind;pallet quantity;order code", Rezerwa2 four fractions "losses;
// register discount;minimum manual discount;maximum manual discount", numbers in SQL number form.
QString FormatujRezerwe1(int skladowanie, const QString& kodDlaZamowien, long double ileNaPalecie);
QString FormatujRezerwe2(long double ubytki, long double rabatKasowy, long double minRabat, long double maxRabat);
