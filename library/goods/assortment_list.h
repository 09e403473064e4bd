// library/goods/assortment_list.h
#pragma once

#include "library/base/modules/list_module.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/integer_sets.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDmORXWDWykazy;
class TDmORXTowar;

// One node of the in-memory assortment tree. Kinds: 0 the root, 1 an assortment with sub-assortments, 2 an
// assortment without, 3 the "<bez podasortymentów>" node that stands for the goods assigned directly to its
// parent (it carries the parent's id and never has children).
class TORXAsTreeNode {
public:
    int AsId = -1;
    QString Nazwa;
    // Totals of the node's own goods and of those of every node below it.
    int IleGlownych = 0;
    int IleDodatkowych = 0;
    int IleOpakowan = 0;
    int IleUslug = 0;
    int IleWazonych = 0;
    int Param1 = 0;
    int IleWysylanychNaSI = 0;
    bool UkrytyNaPanelach = false;
    bool DostepnyNaBonowniku = true;
    bool BezAutoEtykiet = false;
    int RodzajWezla = 0;
    TORXAsTreeNode* WezelNadrzedny = nullptr;
    std::vector<std::unique_ptr<TORXAsTreeNode>> WezlyPodrzedne;
    bool Rozwiniety = false;
    // 0 not computed, 1 partly marked, 2 all marked, 3 none marked.
    int StanZaznaczenia = 0;

    struct Liczniki {
        int glownych = 0, dodatkowych = 0, opakowan = 0, uslug = 0, wazonych = 0, wysylanych = 0;
    };

    int LiczbaDzieci() const { return static_cast<int>(WezlyPodrzedne.size()); }
    TORXAsTreeNode* PobierzDziecko(int i) const;
    // Adds the node of one assortment under this one; none when this node is of kind 3. The first child turns
    // a kind-2 node into kind 1 and, with `galeziePozostale`, gives it its "<bez podasortymentów>" child first.
    TORXAsTreeNode* DodajDziecko(int id, const QString& nazwa, const Liczniki& liczniki, int param1, bool ukryty,
                                 bool dostepnyNaBonowniku, bool bezAutoEtykiet, bool pokaz, bool rozwiniety,
                                 bool galeziePozostale);
    void UsunDzieci();
    void UstawRozwiniecie(bool rozwiniety);
    void ZbierzRozwiniete(TMacSetOfIntegers& ids) const;
    int ZbierzPotomkow(TMacSetOfIntegers& ids, TMacSetOfIntegers* ukryte) const;
    bool CzyZawiera(int id, bool tylkoDzieci) const;
    bool CzyMaPrzodka(int id, bool tylkoRodzic) const;
    void RozwinPrzodkow();
    void DodajLiczniki(const Liczniki& liczniki);
    TORXAsTreeNode* ZnajdzWezel(int id);
    int DlugoscWspolnegoPoczatku(const QString& tekst) const;
    void NajdluzszyPasujacyPoczatek(int& dlugosc, const QString& tekst) const;
    // The next (or, backward, the previous) node after `start` in tree order whose name begins with the text;
    // with no start node the first (or last) one. Collapsed branches are searched too.
    TORXAsTreeNode* ZnajdzPoPoczatku(TORXAsTreeNode*& start, const QString& tekst, bool wPrzod);

    // Marks: a set of (-1, id) pairs of kind-2 and kind-3 nodes.
    void UstawStanZaznaczenia(const TMacSetOfCoords& zaznaczone);
    void PrzeliczStanPrzodkow();
    bool ZaznaczPoddrzewo(TMacSetOfCoords& zaznaczone, bool zaznacz);
    void SumujZaznaczone(Liczniki& suma, int& ileWysylanych) const;

private:
    TORXAsTreeNode* szukaj(TORXAsTreeNode*& start, const QString& tekst, bool wPrzod);
};

// One visible row of the flattened tree.
struct TORXAsIdxNode {
    TORXAsTreeNode* Wezel = nullptr;
    int Glebokosc = 0;
    bool Cieniowanie = false;
};
using TORXAsWiersze = std::vector<TORXAsIdxNode>;

void WyczyscWiersze(TORXAsWiersze& wiersze);
TORXAsTreeNode* WezelWiersza(const TORXAsWiersze& wiersze, int wiersz);
int GlebokoscWiersza(const TORXAsWiersze& wiersze, int wiersz);
bool CieniowanieWiersza(const TORXAsWiersze& wiersze, int wiersz);
// The ids from the row's node up to the root (the root last).
void ZapamietajSciezke(const TORXAsWiersze& wiersze, TMacListOfIntegers& sciezka, int wiersz);
// Rebuilds the visible rows under the root; the row of the remembered path's node, or of its nearest visible
// ancestor, else 0.
int ZbudujWiersze(TORXAsWiersze& wiersze, TORXAsTreeNode* korzen, const TMacListOfIntegers* sciezka);

// The list of the assortments and their tree. Each read repairs stored parent links that form loops or name
// missing assortments (and reads again), then builds the tree level by level so that the children of every
// node keep the order of the query.
class TDmORXListaAsortymentow : public TDmORXListaElementow {
public:
    TDmORXListaAsortymentow(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy);
    ~TDmORXListaAsortymentow() override;

    // Ids whose nodes the caller wants; the build sets each pointer (none when absent) and expands the
    // node's ancestors.
    std::map<int, TORXAsTreeNode*> DoPokazania;
    bool PobierajLiczniki = false;
    bool GaleziePozostale = false;
    std::unique_ptr<TORXAsTreeNode> Korzen;
    // Expanded nodes, -1 the root; kept over rebuilds.
    TMacSetOfIntegers Rozwiniete{100, 100};
    int BiezacyId = -1;
    int BiezacyRodzaj = 0;
    bool WybierzPoZbudowaniu = false;
    int WybierzId = -1;
    bool WybierzGalazPozostala = false;
    // The node the last build chose for WybierzPoZbudowaniu; the tree panel makes it current.
    TORXAsTreeNode* WezelDoWybrania = nullptr;
    TDmORXTowar* Towar = nullptr;
    TDateTime CzasSprawdzenia = 0;
    bool GaleziePozostaleWDrzewie = false;

    bool CzyMoznaSortowacWg(QString& pole) override;
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int tryb) override;
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("Asortyment"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("AsId"); }
    void PobierzNazweBiezacego(QString& name) override { name = PobierzNazwe(); }
    void WypelnijWiersz(TDmORXElement* element) override;
    void PrzygotujZapytanie(bool odswiezenie) override;
    bool PoOtwarciu(bool odswiezenie) override;
    void PoOdswiezeniu(bool odswiezenie) override;
    bool CzyOdswiezacZOknem() override;
    void UstawPoleSortowania(QString pole) override;
    void UstawSortowanieRosnace(bool rosnace) override;
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    void UsunElement(int id) override;
    void PrzywrocElement(int /*id*/) override {}

    QString PobierzNazwe() const;

    // The list windows, made by the windows' own library and installed at start-up; mode 3 and 4 take the
    // plain window, the others the tree window. Without it the list has no window.
    using TFabrykaOkna = std::function<std::unique_ptr<IORXOknoWykazu>(TDmORXListaAsortymentow& lista, int tryb)>;
    static void UstawFabrykeOkna(TFabrykaOkna fabryka);

    TDmORXWDWykazy* Kontekst() const { return wykazy_; }

private:
    void ZbudujDrzewo();
    void WypelnijLiczniki();

    TDmORXWDWykazy* wykazy_;
};

// The ids of every assortment below `id` (and `id` itself with `zSoba`), those hidden on the panels also into
// `ukryte` (not emptied first); the number put into `ids`. From the session's shared tree.
int PobierzPodasortymenty(TDmORXWDWykazy* wykazy, TMacSetOfIntegers& ids, int id, TMacSetOfIntegers* ukryte,
                          bool zSoba);
// The path of names from the main assortment down to `id` joined by " / "; the name and whether it has
// sub-assortments. Empty for a negative or unknown id.
QString PobierzSciezkeAsortymentu(TDmORXWDWykazy* wykazy, int id, bool& maPodasortymenty, QString& sciezka,
                                  QString& nazwa);
// Makes system parameter 33 name an existing assortment: the first by id, or a new "Domyślny" when there is
// none.
void UstalDomyslnyAsortyment(TDmORXWDWykazy* wykazy);
// The same, under the name the goods record knows it by.
void ZapewnijDomyslnyAsortyment(TDmORXWDWykazy* wykazy);
// Whether the assortment of the goods item prints no automatic labels; false for an unknown item.
bool CzyTowarBezAutoEtykiet(TDmORXWDWykazy* wykazy, int towId);
bool CzyMoznaDodacPodWezel(TDmORXWDWykazy* wykazy, const TORXAsTreeNode* wezel);
bool CzyMoznaUsunacWezel(TDmORXWDWykazy* wykazy, const TORXAsTreeNode* wezel);
