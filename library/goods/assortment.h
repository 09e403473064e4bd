// library/goods/assortment.h
#pragma once

#include "library/base/modules/element_module.h"
#include "platform/foundation/integer_sets.h"

#include <QString>

#include <functional>
#include <memory>

class TDmORXWDWykazy;
class TORXBazaDanych;

// The goods categories allowed in one assortment, kept as Zasob rows (Tabela 1051, Typ "Kategorie_<n>") whose
// texts list the ids as "Y<id>" joined by ";". In use only while system parameter 70 is on; when off, every
// category is allowed and nothing is written.
class TORXPrzydzialKategoriiDoAsortymentu {
public:
    explicit TORXPrzydzialKategoriiDoAsortymentu(TDmORXWDWykazy* wykazy);

    // Empties the set and reads parameter 70 again.
    void Resetuj();
    // True when the assignment is off; else whether the set holds the id (an empty set allows nothing).
    bool CzyKategoriaDozwolona(int katId) const;
    void PobierzKategorie(TMacSetOfIntegers& ids) const;
    void UstawKategorie(const TMacSetOfIntegers& ids);
    void DodajKategorie(int katId);
    // Resetuj, then, when on and the id is 0 or more, reads the category rows of the assortment.
    void Wczytaj(int asId);
    // When on, rewrites the category rows of the assortment from the set (in the caller's transaction or one
    // of its own) and stamps the assortment change marker.
    void Zapisz(int asId);

    bool CzyWlaczony() const { return wlaczony_; }

private:
    TDmORXWDWykazy* wykazy_;
    bool wlaczony_ = false;
    TMacSetOfIntegers kategorie_{100, 100};
};

// One assortment (table Asort): name, default percentages stored with their kinds, point-of-sale flags, the
// order generator's stock indicator, the parent (a Zasob row, Tabela 1052, Typ TREE_PARENT) and the allowed
// categories. Percentages are read and written in the kinds the system parameters name; a stored value in
// the other kind is converted on reading and rewritten only when the value really changes.
class TDmORXAsortyment : public TDmORXElement {
public:
    TDmORXAsortyment(QObject* owner, TDmORXWDWykazy* wykazy);
    ~TDmORXAsortyment() override;

    // Change codes of assortments, registered with table value 7.
    static constexpr int kTabelaZmian = 7;
    static constexpr int kZmianaDodania = 171;
    static constexpr int kZmianaUsuniecia = 172;
    static constexpr int kZmianaZmiany = 173;

    // --- element operations ---------------------------------------------------------------------------------
    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("AsId"); }
    void PrzygotujWczytanie(int id) override;
    void ZamknijPowiazane() override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;
    bool PokazFormularz() override;

    // The assortment form, made by the form's own library and installed at start-up. Without it the record has
    // no card (UtworzFormularz gives none).
    using TFabrykaFormularza = std::function<std::unique_ptr<IORXFormularzElementu>(TDmORXAsortyment& asortyment)>;
    static void UstawFabrykeFormularza(TFabrykaFormularza fabryka);

    // --- fields ---------------------------------------------------------------------------------------------
    QString PobierzNazwe() const;
    void UstawNazwe(const QString& nazwa);

    // Percentages in the kinds of parameters 1 (margins), 2 (wholesale discount) and 3 (night mark-up).
    long double PobierzMarze() const;
    long double PobierzMarzeHurtowa() const;
    long double PobierzMarzeNocna() const;
    long double PobierzRabatHurtowy() const;
    long double PobierzNarzutNocny() const;
    void UstawMarze(long double wartosc);
    void UstawMarzeHurtowa(long double wartosc);
    void UstawMarzeNocna(long double wartosc);
    void UstawRabatHurtowy(long double wartosc);
    void UstawNarzutNocny(long double wartosc);
    bool CzyMarzaOd100() const;
    bool CzyRabatHurtowyOd100() const;
    bool CzyNarzutNocnyOd100() const;
    // Parameter 4 read when the record was made: the wholesale and night percentages are margins.
    bool CzyHurtowaINocnaJakoMarze() const { return hurtowaINocnaJakoMarze_; }

    void UstawUkrytyNaPanelach(bool ukryty);
    bool CzyUkrytyNaPanelach() const;
    void UstawDostepnyNaBonowniku(bool dostepny);
    bool CzyDostepnyNaBonowniku() const;
    void UstawAutoEtykiety(bool auto_);
    bool CzyAutoEtykiety() const;
    void UstawZapasGenZam(int dni);
    int PobierzZapasGenZam() const;

    // --- rights ---------------------------------------------------------------------------------------------
    bool CzyMoznaEdytowac();
    bool CzyMoznaZmieniacAutoEtykiety();
    bool CzyMoznaZmieniacZapasGenZam();

    // --- categories and parent --------------------------------------------------------------------------------
    // Made on first call (loaded for a stored record); owned by the record, stored by its save.
    TORXPrzydzialKategoriiDoAsortymentu* PobierzPrzydzialKategorii();
    // The parent id, -1 for none (also when the stored parent no longer exists).
    int PobierzRodzica();
    void UstawRodzica(int rodzic);
    QString PobierzNazweRodzica();
    bool CzyRodzicUkryty();

    // The first assortment of that name other than `pominietyId` (-1: none excluded); -1 when there is none.
    int CzyNazwaZajeta(const QString& nazwa, int pominietyId);

private:
    void WczytajDaneRodzica();
    void ZapomnijRodzica();
    void SprawdzDane(int pominietyId);
    void UkryjPodasortymenty(int id);
    void SprawdzRodzica(int id);
    TORXBazaDanych& Baza() const { return BazaDanych(); }
    int Parametr(int numer) const;

    TDmORXWDWykazy* wykazy_;
    std::unique_ptr<TORXPrzydzialKategoriiDoAsortymentu> kategorie_;
    int mozeAutoEtykiety_ = 0;  // 0 not asked yet, 1 allowed, -1 refused
    int mozeZapasGenZam_ = 0;
    bool rodzicWczytany_ = false;
    int rodzicId_ = -1;
    QString rodzicNazwa_;
    bool rodzicUkryty_ = false;
    bool wFormularzu_ = false;
    bool hurtowaINocnaJakoMarze_ = false;
};

// False when assortment `asId` would become its own ancestor under `rodzic`. A walk that meets a node twice
// (a stored loop above the proposed parent) ends with true: the loop does not pass through the assortment.
bool CzyMoznaPrzypisacDoRodzica(TDmORXWDWykazy* wykazy, int rodzic, int asId);
// The id of the assortment of that name (trimmed, compared as the database compares); -1 when none.
int ZnajdzAsortymentPoNazwie(TDmORXWDWykazy* wykazy, const QString& nazwa);
// Deletes an assortment that no goods item uses and that has no sub-assortment, with its register
// assignments, rule links, category rows and parent row, in the caller's transaction or one of its own.
void UsunAsortyment(TORXBazaDanych& baza, int asId);
bool CzyWolnoZmieniacAutoEtykiety(TDmORXWDWykazy* wykazy);
// A stored whole number truncated towards zero into the int range.
int ObetnijDoInt(long double wartosc);
bool CzyWolnoZmieniacZapasGenZam(TDmORXWDWykazy* wykazy);
