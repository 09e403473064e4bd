// library/goods/assortment_list.cpp
#include "library/goods/assortment_list.h"

#include "library/goods/assortment.h"
#include "library/parameters/handlers/change_markers.h"
#include "library/parameters/registry/shared_assortment.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/database/goods_buffer.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/text_tools.h"

#include <algorithm>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiAs");
const QString kNl = QStringLiteral("\r\n");
constexpr int kTabelaRodzica = 1052;

const char* const kLiczniki[] = {"IleGlownych", "IleDodatkowych", "IleOpakowan",
                                 "IleUslug",    "IleWazonych",    "IleWysylanychNaSI"};

// A trimmed text as an integer; -1 when empty or not a number.
int rodzicZTekstu(const TMField* pole) {
    if (pole == nullptr || pole->GetIsNull()) return -1;
    bool ok = false;
    const int value = pole->GetAsString().trimmed().toInt(&ok);
    return ok ? value : -1;
}

int calkowita(const TMField* pole) { return pole == nullptr || pole->GetIsNull() ? 0 : pole->GetAsInteger(); }

TDmORXListaAsortymentow::TFabrykaOkna& fabrykaOkna() {
    static TDmORXListaAsortymentow::TFabrykaOkna f;
    return f;
}

QString nazwaBezPodasortymentow() {
    return TMLgTools::GetString(kSekcja, QStringLiteral("n"), 0, QStringLiteral("<bez podasortymentów>"));
}

}  // namespace

// --- tree nodes ------------------------------------------------------------------------------------------------

TORXAsTreeNode* TORXAsTreeNode::PobierzDziecko(int i) const {
    return i >= 0 && i < LiczbaDzieci() ? WezlyPodrzedne[static_cast<size_t>(i)].get() : nullptr;
}

TORXAsTreeNode* TORXAsTreeNode::DodajDziecko(int id, const QString& nazwa, const Liczniki& liczniki, int param1,
                                             bool ukryty, bool dostepnyNaBonowniku, bool bezAutoEtykiet, bool pokaz,
                                             bool rozwiniety, bool galeziePozostale) {
    if (RodzajWezla == 3) return nullptr;
    auto dolacz = [this](int wezelId, const QString& wezelNazwa, int wezelParam1, bool wezelUkryty, bool bonownik,
                         bool bezEtykiet, int rodzaj, bool rozwin) {
        auto wezel = std::make_unique<TORXAsTreeNode>();
        wezel->AsId = wezelId;
        wezel->Nazwa = wezelNazwa;
        wezel->Param1 = wezelParam1;
        wezel->UkrytyNaPanelach = wezelUkryty;
        wezel->DostepnyNaBonowniku = bonownik;
        wezel->BezAutoEtykiet = bezEtykiet;
        wezel->RodzajWezla = rodzaj;
        wezel->WezelNadrzedny = this;
        wezel->Rozwiniety = rozwin;
        WezlyPodrzedne.push_back(std::move(wezel));
        return WezlyPodrzedne.back().get();
    };
    if (WezlyPodrzedne.empty() && RodzajWezla == 2) {
        RodzajWezla = 1;
        if (galeziePozostale) {
            // The goods assigned to this node itself: nothing stands below it yet, so its totals are its own.
            TORXAsTreeNode* pozostale = dolacz(AsId, nazwaBezPodasortymentow(), Param1, UkrytyNaPanelach,
                                               DostepnyNaBonowniku, BezAutoEtykiet, 3, false);
            pozostale->IleGlownych = IleGlownych;
            pozostale->IleDodatkowych = IleDodatkowych;
            pozostale->IleOpakowan = IleOpakowan;
            pozostale->IleUslug = IleUslug;
            pozostale->IleWazonych = IleWazonych;
            pozostale->IleWysylanychNaSI = IleWysylanychNaSI;
        }
    }
    TORXAsTreeNode* result =
        dolacz(id, nazwa, param1, ukryty, dostepnyNaBonowniku, bezAutoEtykiet, 2, rozwiniety);
    const bool saLiczniki = liczniki.glownych != 0 || liczniki.dodatkowych != 0 || liczniki.opakowan != 0 ||
                            liczniki.uslug != 0 || liczniki.wazonych != 0 || liczniki.wysylanych != 0;
    if (saLiczniki) result->DodajLiczniki(liczniki);
    if (pokaz) result->RozwinPrzodkow();
    return result;
}

void TORXAsTreeNode::UsunDzieci() {
    while (!WezlyPodrzedne.empty()) WezlyPodrzedne.pop_back();
    WezlyPodrzedne.shrink_to_fit();
}

void TORXAsTreeNode::UstawRozwiniecie(bool rozwiniety) {
    if (RodzajWezla == 3) return;
    Rozwiniety = rozwiniety;
    for (const auto& d : WezlyPodrzedne) d->UstawRozwiniecie(rozwiniety);
}

void TORXAsTreeNode::ZbierzRozwiniete(TMacSetOfIntegers& ids) const {
    if (RodzajWezla == 3) return;
    if (Rozwiniety) ids.Add(AsId);
    for (const auto& d : WezlyPodrzedne) d->ZbierzRozwiniete(ids);
}

int TORXAsTreeNode::ZbierzPotomkow(TMacSetOfIntegers& ids, TMacSetOfIntegers* ukryte) const {
    if (RodzajWezla != 0 && RodzajWezla != 1) return 0;
    int ile = 0;
    for (const auto& d : WezlyPodrzedne) {
        if (d->RodzajWezla == 3) continue;
        ids.Add(d->AsId);
        ++ile;
        if (ukryte != nullptr && d->UkrytyNaPanelach) ukryte->Add(d->AsId);
        ile += d->ZbierzPotomkow(ids, ukryte);
    }
    return ile;
}

bool TORXAsTreeNode::CzyZawiera(int id, bool tylkoDzieci) const {
    if (id < 0 || RodzajWezla == 2 || RodzajWezla == 3) return false;
    for (const auto& d : WezlyPodrzedne) {
        if (d->RodzajWezla == 3) continue;
        if (d->AsId == id) return true;
        if (!tylkoDzieci && d->RodzajWezla == 1 && d->CzyZawiera(id, false)) return true;
    }
    return false;
}

bool TORXAsTreeNode::CzyMaPrzodka(int id, bool tylkoRodzic) const {
    for (const TORXAsTreeNode* p = WezelNadrzedny; p != nullptr && p->RodzajWezla != 0; p = p->WezelNadrzedny) {
        if (p->AsId == id) return true;
        if (tylkoRodzic) break;
    }
    return false;
}

void TORXAsTreeNode::RozwinPrzodkow() {
    for (TORXAsTreeNode* p = WezelNadrzedny; p != nullptr; p = p->WezelNadrzedny) p->Rozwiniety = true;
}

void TORXAsTreeNode::DodajLiczniki(const Liczniki& l) {
    for (TORXAsTreeNode* w = this; w != nullptr; w = w->WezelNadrzedny) {
        w->IleGlownych += l.glownych;
        w->IleDodatkowych += l.dodatkowych;
        w->IleOpakowan += l.opakowan;
        w->IleUslug += l.uslug;
        w->IleWazonych += l.wazonych;
        w->IleWysylanychNaSI += l.wysylanych;
    }
}

TORXAsTreeNode* TORXAsTreeNode::ZnajdzWezel(int id) {
    if (id < 0) return nullptr;
    if ((RodzajWezla == 1 || RodzajWezla == 2) && AsId == id) return this;
    for (const auto& d : WezlyPodrzedne) {
        if (TORXAsTreeNode* w = d->ZnajdzWezel(id)) return w;
    }
    return nullptr;
}

int TORXAsTreeNode::DlugoscWspolnegoPoczatku(const QString& tekst) const {
    if (RodzajWezla != 1 && RodzajWezla != 2) return 0;
    const QString a = Nazwa.toUpper();
    const QString b = tekst.toUpper();
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

void TORXAsTreeNode::NajdluzszyPasujacyPoczatek(int& dlugosc, const QString& tekst) const {
    dlugosc = std::max(dlugosc, DlugoscWspolnegoPoczatku(tekst));
    for (const auto& d : WezlyPodrzedne) {
        if (dlugosc >= tekst.size()) {
            dlugosc = static_cast<int>(tekst.size());
            return;
        }
        d->NajdluzszyPasujacyPoczatek(dlugosc, tekst);
    }
}

TORXAsTreeNode* TORXAsTreeNode::szukaj(TORXAsTreeNode*& start, const QString& tekst, bool wPrzod) {
    if ((RodzajWezla != 0 && RodzajWezla != 1) || WezlyPodrzedne.empty()) return nullptr;
    auto pasuje = [&](const TORXAsTreeNode& w) { return w.DlugoscWspolnegoPoczatku(tekst) == tekst.size(); };
    const int n = LiczbaDzieci();
    for (int k = 0; k < n; ++k) {
        TORXAsTreeNode* d = WezlyPodrzedne[static_cast<size_t>(wPrzod ? k : n - 1 - k)].get();
        if (d->RodzajWezla == 3) continue;
        if (wPrzod) {
            if (start == nullptr && pasuje(*d)) return d;
            if (d == start) start = nullptr;
            if (TORXAsTreeNode* w = d->szukaj(start, tekst, wPrzod)) return w;
        } else {
            if (TORXAsTreeNode* w = d->szukaj(start, tekst, wPrzod)) return w;
            if (start == nullptr && pasuje(*d)) return d;
            if (d == start) start = nullptr;
        }
    }
    return nullptr;
}

TORXAsTreeNode* TORXAsTreeNode::ZnajdzPoPoczatku(TORXAsTreeNode*& start, const QString& tekst, bool wPrzod) {
    if (tekst.isEmpty()) return nullptr;
    return szukaj(start, tekst, wPrzod);
}

void TORXAsTreeNode::UstawStanZaznaczenia(const TMacSetOfCoords& zaznaczone) {
    if (RodzajWezla == 2 || RodzajWezla == 3) {
        StanZaznaczenia = zaznaczone.Contains(-1, AsId) ? 2 : 3;
        PrzeliczStanPrzodkow();
        return;
    }
    StanZaznaczenia = 0;
    for (const auto& d : WezlyPodrzedne) d->UstawStanZaznaczenia(zaznaczone);
    if (StanZaznaczenia == 0) StanZaznaczenia = 1;
}

void TORXAsTreeNode::PrzeliczStanPrzodkow() {
    if (StanZaznaczenia == 0) return;
    for (TORXAsTreeNode* w = this; w->WezelNadrzedny != nullptr; w = w->WezelNadrzedny) {
        TORXAsTreeNode* p = w->WezelNadrzedny;
        if (p->StanZaznaczenia == 1) return;
        if (p->StanZaznaczenia == 0) {
            p->StanZaznaczenia = w->StanZaznaczenia;
        } else if (p->StanZaznaczenia != w->StanZaznaczenia) {
            p->StanZaznaczenia = 1;
        }
    }
}

bool TORXAsTreeNode::ZaznaczPoddrzewo(TMacSetOfCoords& zaznaczone, bool zaznacz) {
    if (RodzajWezla == 2 || RodzajWezla == 3) return zaznacz ? zaznaczone.Add(-1, AsId) : zaznaczone.Remove(-1, AsId);
    bool zmiana = false;
    for (const auto& d : WezlyPodrzedne) zmiana = d->ZaznaczPoddrzewo(zaznaczone, zaznacz) || zmiana;
    return zmiana;
}

void TORXAsTreeNode::SumujZaznaczone(Liczniki& suma, int& ileWysylanych) const {
    switch (StanZaznaczenia) {
    case 2:
        suma.glownych += IleGlownych;
        suma.dodatkowych += IleDodatkowych;
        suma.opakowan += IleOpakowan;
        suma.uslug += IleUslug;
        suma.wazonych += IleWazonych;
        ileWysylanych += IleWysylanychNaSI;
        break;
    case 3:
        ileWysylanych += IleWysylanychNaSI;
        break;
    default:
        for (const auto& d : WezlyPodrzedne) d->SumujZaznaczone(suma, ileWysylanych);
        break;
    }
}

// --- rows ------------------------------------------------------------------------------------------------------

void WyczyscWiersze(TORXAsWiersze& wiersze) { wiersze.clear(); }

TORXAsTreeNode* WezelWiersza(const TORXAsWiersze& wiersze, int wiersz) {
    return wiersz >= 0 && wiersz < static_cast<int>(wiersze.size()) ? wiersze[static_cast<size_t>(wiersz)].Wezel
                                                                      : nullptr;
}

int GlebokoscWiersza(const TORXAsWiersze& wiersze, int wiersz) {
    return wiersz >= 0 && wiersz < static_cast<int>(wiersze.size()) ? wiersze[static_cast<size_t>(wiersz)].Glebokosc
                                                                      : 0;
}

bool CieniowanieWiersza(const TORXAsWiersze& wiersze, int wiersz) {
    return wiersz >= 0 && wiersz < static_cast<int>(wiersze.size()) &&
           wiersze[static_cast<size_t>(wiersz)].Cieniowanie;
}

void ZapamietajSciezke(const TORXAsWiersze& wiersze, TMacListOfIntegers& sciezka, int wiersz) {
    sciezka.Clear();
    for (const TORXAsTreeNode* w = WezelWiersza(wiersze, wiersz); w != nullptr; w = w->WezelNadrzedny)
        sciezka.Add(w->AsId);
}

int ZbudujWiersze(TORXAsWiersze& wiersze, TORXAsTreeNode* korzen, const TMacListOfIntegers* sciezka) {
    wiersze.clear();
    bool cien = false;
    const int liczba = sciezka != nullptr ? sciezka->GetCount() : 0;
    int pozostale = liczba;
    int wynik = 0;
    std::function<void(TORXAsTreeNode*, int)> dodaj = [&](TORXAsTreeNode* w, int glebokosc) {
        wiersze.push_back({w, glebokosc, cien});
        if (sciezka != nullptr) {
            for (int i = std::min(pozostale - 1, liczba - 1); i >= 0; --i) {
                if (sciezka->GetValues(i) == w->AsId) {
                    wynik = static_cast<int>(wiersze.size()) - 1;
                    pozostale = i;
                    break;
                }
            }
        }
        cien = !cien;
        if (w->Rozwiniety && (w->RodzajWezla == 0 || w->RodzajWezla == 1)) {
            for (const auto& d : w->WezlyPodrzedne) {
                if (d->RodzajWezla == 3) cien = !cien;
                dodaj(d.get(), glebokosc + 1);
            }
        }
    };
    if (korzen != nullptr) dodaj(korzen, 0);
    return wynik;
}

// --- the list module -------------------------------------------------------------------------------------------

TDmORXListaAsortymentow::TDmORXListaAsortymentow(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates), wykazy_(wykazy) {
    Query.Fields().Add(QStringLiteral("AsId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("RodzicAsId"), TMFieldType::ftString);
    for (const char* pole : kLiczniki) Query.Fields().Add(QString::fromLatin1(pole), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("UkrytyNaPanelach"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("UkrytyNaBonowniku"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("BezAutoEtykiet"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Param1"), TMFieldType::ftExtended);
}

TDmORXListaAsortymentow::~TDmORXListaAsortymentow() {
    Korzen.reset();
    DoPokazania.clear();
}

void TDmORXListaAsortymentow::UstawFabrykeOkna(TFabrykaOkna f) { fabrykaOkna() = std::move(f); }

bool TDmORXListaAsortymentow::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : {"AsId", "Nazwa", "Param1"}) {
        if (TMField::IsTheSameName(pole, QString::fromLatin1(name))) {
            pole = QString::fromLatin1(name);
            return true;
        }
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaAsortymentow::UtworzOknoWykazu(int tryb) {
    return fabrykaOkna() ? fabrykaOkna()(*this, tryb) : nullptr;
}

void TDmORXListaAsortymentow::PrzygotujSQL() {
    QString sql = QStringLiteral("/* Drzewko asortymentow */") + kNl +
                  QStringLiteral("select AsId, Nazwa, UkrytyNaPanelach, UkrytyNaBonowniku, BezAutoEtykiet, Param1,") +
                  kNl + QStringLiteral(" (select top 1 Sciezka from Zasob") + kNl + QStringLiteral("  where Tabela = ") +
                  QString::number(kTabelaRodzica) + kNl + QStringLiteral("  and   Id = Asort.AsId") + kNl +
                  QStringLiteral("  and   Typ = ") + TxTools::ToDBField(QStringLiteral("TREE_PARENT")) +
                  QStringLiteral(") as RodzicAsId") + kNl + QStringLiteral("from Asort") + kNl;
    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("AsId"))) {
        sql += QStringLiteral("order by AsId") + kierunek;
    } else if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("Nazwa"))) {
        sql += QStringLiteral("order by Nazwa") + kierunek;
    } else if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("Param1"))) {
        sql += QStringLiteral("order by Param1") + kierunek;
    } else {
        sql += QStringLiteral("order by AsId asc");
    }
    Query.SetSQL(BazaDanych().ZamienTopNaLimit(sql));
}

void TDmORXListaAsortymentow::WypelnijWiersz(TDmORXElement* element) {
    auto* asortyment = dynamic_cast<TDmORXAsortyment*>(element);
    if (asortyment != nullptr) Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(asortyment->PobierzNazwe());
}

QString TDmORXListaAsortymentow::PobierzNazwe() const {
    return Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaAsortymentow::PrzygotujZapytanie(bool odswiezenie) {
    TDmORXListaElementow::PrzygotujZapytanie(odswiezenie);
    if (odswiezenie && PobierajLiczniki) wykazy_->OdswiezBuforTowarow(false);
}

bool TDmORXListaAsortymentow::PoOtwarciu(bool /*odswiezenie*/) {
    // The first row of an id wins.
    std::map<int, int> rodzice;
    for (int n = 0; n < Query.GetCount(); ++n) {
        Query.SetPosition(n);
        const TMField* id = Query.FieldByName(QStringLiteral("AsId"));
        if (id->GetIsNull()) continue;
        rodzice.emplace(id->GetAsInteger(), rodzicZTekstu(Query.FindField(QStringLiteral("RodzicAsId"))));
    }
    TMacSetOfIntegers naprawa(16, 16);
    const size_t liczba = rodzice.size();
    for (auto& [start, _] : rodzice) {
        int biezacy = start;
        for (size_t kroki = 0; kroki < liczba; ++kroki) {
            const int rodzic = rodzice[biezacy];
            if (rodzic < 0) break;
            if (rodzic == start) {
                naprawa.Add(start);
                rodzice[start] = -1;
                break;
            }
            if (rodzice.find(rodzic) == rodzice.end()) {
                naprawa.Add(biezacy);
                rodzice[biezacy] = -1;
                break;
            }
            biezacy = rodzic;
        }
    }
    if (naprawa.GetIsEmpty()) return false;

    TORXBazaDanych& baza = BazaDanych();
    TORXZakresTransakcji transakcja(baza);
    for (int id : naprawa.Values()) {
        baza.ExecSQL(QStringLiteral("update Zasob set Sciezka = ''") + kNl + QStringLiteral("where Tabela = ") +
                     QString::number(kTabelaRodzica) + kNl + QStringLiteral("and   Id = ") + QString::number(id) +
                     kNl + QStringLiteral("and   Typ = ") + TxTools::ToDBField(QStringLiteral("TREE_PARENT")) + kNl);
    }
    OznaczZmianeAsortymentow(baza);
    transakcja.Zatwierdz();
    return true;
}

void TDmORXListaAsortymentow::WypelnijLiczniki() {
    if (!PobierajLiczniki || wykazy_->BuforTowarow == nullptr) return;
    TMacSetOfIntegers ids(100, 100);
    if (PobierzWszystkieId(ids) <= 0) return;
    const int n = ids.GetCount();
    std::vector<int> wartosci(static_cast<size_t>(n) * 6, 0);
    auto kolumna = [&](int k) { return wartosci.data() + static_cast<size_t>(k) * static_cast<size_t>(n); };
    wykazy_->BuforTowarow->WypelnijIlosciKodow(ids.Values().data(), kolumna(0), kolumna(1), kolumna(2), kolumna(3),
                                               kolumna(4), n, kolumna(5));
    for (int r = 0; r < Query.GetCount(); ++r) {
        Query.SetPosition(r);
        const int pos = ids.IndexOf(PobierzId());
        if (pos < 0) continue;
        for (int k = 0; k < 6; ++k)
            Query.FieldByName(QString::fromLatin1(kLiczniki[k]))->SetAsInteger(kolumna(k)[pos]);
    }
}

void TDmORXListaAsortymentow::PoOdswiezeniu(bool odswiezenie) {
    GaleziePozostaleWDrzewie = GaleziePozostale;
    for (auto& [id, wezel] : DoPokazania) wezel = nullptr;
    WezelDoWybrania = nullptr;
    WypelnijLiczniki();
    ZbudujDrzewo();
    TDmORXListaElementow::PoOdswiezeniu(odswiezenie);
}

void TDmORXListaAsortymentow::ZbudujDrzewo() {
    if (Korzen && Korzen->LiczbaDzieci() > 0) {
        Rozwiniete.Clear();
        Korzen->ZbierzRozwiniete(Rozwiniete);
    }
    Korzen.reset();
    Korzen = std::make_unique<TORXAsTreeNode>();
    Korzen->AsId = -1;
    Korzen->Nazwa = TMLgTools::GetString(kSekcja, QStringLiteral("FNazwa"), 0, QStringLiteral("<wszystkie asortymenty>"));
    Korzen->RodzajWezla = 0;
    Korzen->Rozwiniety = Rozwiniete.Contains(-1);

    std::map<int, TORXAsTreeNode*> umieszczone;
    TORXAsTreeNode* zapamietany = nullptr;
    bool przebiegSierot = false;
    const TMField* fId = Query.FieldByName(QStringLiteral("AsId"));
    const TMField* fNazwa = Query.FieldByName(QStringLiteral("Nazwa"));
    const TMField* fRodzic = Query.FieldByName(QStringLiteral("RodzicAsId"));
    const TMField* fUkryty = Query.FieldByName(QStringLiteral("UkrytyNaPanelach"));
    const TMField* fBonownik = Query.FieldByName(QStringLiteral("UkrytyNaBonowniku"));
    const TMField* fBezEtykiet = Query.FieldByName(QStringLiteral("BezAutoEtykiet"));
    const TMField* fParam1 = Query.FieldByName(QStringLiteral("Param1"));
    for (;;) {
        bool odlozone = false;
        std::map<int, bool> wTymPrzebiegu;
        for (int r = 0; r < Query.GetCount(); ++r) {
            Query.SetPosition(r);
            const int id = fId->GetIsNull() ? -1 : fId->GetAsInteger();
            if (id < 0 || umieszczone.count(id) != 0) continue;
            const int rodzic = rodzicZTekstu(fRodzic);
            TORXAsTreeNode* gdzie = nullptr;
            if (rodzic < 0) {
                gdzie = Korzen.get();
            } else if (auto it = umieszczone.find(rodzic); it != umieszczone.end()) {
                if (!przebiegSierot && wTymPrzebiegu.count(rodzic) != 0) {
                    odlozone = true;
                    continue;
                }
                gdzie = it->second;
            } else if (!przebiegSierot) {
                odlozone = true;
                continue;
            } else {
                gdzie = Korzen.get();
            }
            TORXAsTreeNode::Liczniki liczniki;
            if (PobierajLiczniki) {
                liczniki = {calkowita(Query.FieldByName(QStringLiteral("IleGlownych"))),
                            calkowita(Query.FieldByName(QStringLiteral("IleDodatkowych"))),
                            calkowita(Query.FieldByName(QStringLiteral("IleOpakowan"))),
                            calkowita(Query.FieldByName(QStringLiteral("IleUslug"))),
                            calkowita(Query.FieldByName(QStringLiteral("IleWazonych"))),
                            calkowita(Query.FieldByName(QStringLiteral("IleWysylanychNaSI")))};
            }
            const bool pokaz = DoPokazania.count(id) != 0;
            TORXAsTreeNode* wezel = gdzie->DodajDziecko(
                id, fNazwa->GetAsString().trimmed(), liczniki,
                fParam1->GetIsNull() ? 0 : ObetnijDoInt(fParam1->GetAsExtended()), calkowita(fUkryty) != 0,
                calkowita(fBonownik) == 0, calkowita(fBezEtykiet) != 0, pokaz, Rozwiniete.Contains(id),
                GaleziePozostale);
            umieszczone[id] = wezel;
            wTymPrzebiegu[id] = true;
            if (pokaz) DoPokazania[id] = wezel;
            if (WybierzPoZbudowaniu && WybierzId >= 0 && id == WybierzId) zapamietany = wezel;
        }
        if (!odlozone) break;
        if (wTymPrzebiegu.empty()) przebiegSierot = true;
    }

    if (WybierzPoZbudowaniu) {
        TORXAsTreeNode* wezel = zapamietany != nullptr ? zapamietany : Korzen.get();
        if (WybierzGalazPozostala && wezel->RodzajWezla == 1) {
            for (const auto& d : wezel->WezlyPodrzedne) {
                if (d->RodzajWezla == 3 && d->AsId == wezel->AsId) {
                    wezel = d.get();
                    break;
                }
            }
        }
        wezel->RozwinPrzodkow();
        WezelDoWybrania = wezel;
    }
}

bool TDmORXListaAsortymentow::CzyOdswiezacZOknem() {
    if (CzasSprawdzenia < 0.1) {
        wykazy_->CzyZmienionoAsortymenty(CzasSprawdzenia);
        return true;
    }
    if (GaleziePozostaleWDrzewie != GaleziePozostale) return true;
    return wykazy_->CzyZmienionoAsortymenty(CzasSprawdzenia);
}

void TDmORXListaAsortymentow::UstawPoleSortowania(QString pole) {
    const QString bylo = PoleSortowania;
    TDmORXListaElementow::UstawPoleSortowania(std::move(pole));
    if (bylo != PoleSortowania) CzasSprawdzenia = 0;
}

void TDmORXListaAsortymentow::UstawSortowanieRosnace(bool rosnace) {
    const bool bylo = SortowanieRosnace;
    TDmORXListaElementow::UstawSortowanieRosnace(rosnace);
    if (bylo != SortowanieRosnace) CzasSprawdzenia = 0;
}

TORXModul<TDmORXElement> TDmORXListaAsortymentow::UtworzElement(TDmORXElement* /*wzor*/) {
    return TDmORXWDBase::Create<TDmORXAsortyment>(nullptr, wykazy_);
}

void TDmORXListaAsortymentow::UsunElement(int id) { UsunAsortyment(BazaDanych(), id); }

// --- the shared tree -------------------------------------------------------------------------------------------

namespace {

// The node of `id` in the session's shared tree, read again first when the assortments changed. The shared
// tree belongs to one context: a context never gets a tree made for another, and the tree goes with its
// context (the system data module drops it when it is freed). The returned holder keeps the tree alive while
// the caller reads it.
TORXAsTreeNode* wezelWspolny(TDmORXWDWykazy* wykazy, int id, std::shared_ptr<TDmORXWDBase>& trzymaj) {
    trzymaj = WspolneAsortymenty::PobierzListe(wykazy);
    auto* lista = dynamic_cast<TDmORXListaAsortymentow*>(trzymaj.get());
    bool zmiana = false;
    if (lista == nullptr) {
        auto nowa = TDmORXWDBase::Create<TDmORXListaAsortymentow>(nullptr, true, wykazy);
        lista = nowa.get();
        trzymaj = std::shared_ptr<TDmORXWDBase>(std::move(nowa));
        lista->CzasSprawdzenia = 0;
        WspolneAsortymenty::UstawListe(wykazy, trzymaj);
        zmiana = true;
        wykazy->CzyZmienionoAsortymenty(lista->CzasSprawdzenia);
    } else {
        zmiana = wykazy->CzyZmienionoAsortymenty(lista->CzasSprawdzenia);
    }
    TORXAsTreeNode* wezel = nullptr;
    if (zmiana) {
        lista->DoPokazania.clear();
        lista->DoPokazania[id] = nullptr;
        try {
            lista->Odswiez();
        } catch (...) {
            // A tree that failed to read must not pass for current at the next look.
            lista->CzasSprawdzenia = 0;
            throw;
        }
        wezel = lista->DoPokazania.begin()->second;
    }
    if (wezel == nullptr && lista->Korzen) wezel = lista->Korzen->ZnajdzWezel(id);
    return wezel;
}

}  // namespace

int PobierzPodasortymenty(TDmORXWDWykazy* wykazy, TMacSetOfIntegers& ids, int id, TMacSetOfIntegers* ukryte,
                          bool zSoba) {
    ids.Clear();
    if (id < 0) return 0;
    if (zSoba) ids.Add(id);
    std::shared_ptr<TDmORXWDBase> trzymaj;
    if (TORXAsTreeNode* wezel = wezelWspolny(wykazy, id, trzymaj)) wezel->ZbierzPotomkow(ids, ukryte);
    return ids.GetCount();
}

QString PobierzSciezkeAsortymentu(TDmORXWDWykazy* wykazy, int id, bool& maPodasortymenty, QString& sciezka,
                                  QString& nazwa) {
    maPodasortymenty = false;
    sciezka.clear();
    nazwa.clear();
    if (id < 0) return sciezka;
    std::shared_ptr<TDmORXWDBase> trzymaj;
    const TORXAsTreeNode* wezel = wezelWspolny(wykazy, id, trzymaj);
    if (wezel == nullptr) return sciezka;
    nazwa = wezel->Nazwa;
    maPodasortymenty = wezel->RodzajWezla == 1;
    for (const TORXAsTreeNode* w = wezel; w != nullptr && w->RodzajWezla != 0; w = w->WezelNadrzedny)
        sciezka = sciezka.isEmpty() ? w->Nazwa : w->Nazwa + QStringLiteral(" / ") + sciezka;
    return sciezka;
}

// --- default assortment, goods flag, rights --------------------------------------------------------------------

void UstalDomyslnyAsortyment(TDmORXWDWykazy* wykazy) {
    TMCfgParam* parametr = wykazy->PobierzParametr(33, true);
    int id = parametr->GetAsInteger();
    if (id >= 0 && id == WspolneAsortymenty::PobierzDomyslnyAsortyment()) return;

    auto lista = TDmORXWDBase::Create<TDmORXListaAsortymentow>(nullptr, false, wykazy);
    lista->UstawPoleSortowania(QStringLiteral("AsId"));
    lista->UstawSortowanieRosnace(true);
    lista->Odswiez();
    bool jest = false;
    if (id >= 0) {
        for (int r = 0; r < lista->Query.GetCount() && !jest; ++r) {
            lista->UstawPozycje(r);
            jest = lista->PobierzId() == id;
        }
    }
    if (!jest) {
        if (lista->PobierzLiczbe() > 0) {
            lista->UstawPozycje(0);
            id = lista->PobierzId();
        } else {
            auto rekord = TDmORXWDBase::Create<TDmORXAsortyment>(nullptr, wykazy);
            rekord->UstawNazwe(QStringLiteral("Domyślny"));
            id = rekord->Zapisz();
        }
        parametr->SetAsInteger(id);
    }
    WspolneAsortymenty::UstawDomyslnyAsortyment(id);
}

void ZapewnijDomyslnyAsortyment(TDmORXWDWykazy* wykazy) { UstalDomyslnyAsortyment(wykazy); }

bool CzyTowarBezAutoEtykiet(TDmORXWDWykazy* wykazy, int towId) {
    TORXBazaDanych& baza = *wykazy->GetBazaDanych();
    const QString sql = QStringLiteral("select AsId,") + kNl +
                        QStringLiteral(" (select top 1 BezAutoEtykiet from Asort where AsId = Towar.AsId) as BezAutoEtykiet") +
                        kNl + QStringLiteral("from Towar where TowId = ") + QString::number(towId);
    const TORXResult r = baza.Execute(baza.ZamienTopNaLimit(sql));
    if (r.rows.empty() || !r.rows.front()[1].has_value()) return false;
    return r.rows.front()[1]->trimmed().toInt() != 0;
}

bool CzyMoznaDodacPodWezel(TDmORXWDWykazy* wykazy, const TORXAsTreeNode* wezel) {
    const TORXUprawnienia& prawa = wykazy->GetBazaDanych()->GetUprawnienia();
    if (prawa.Contains(7)) return true;
    return prawa.Contains(wezel != nullptr && wezel->RodzajWezla == 0 ? 133 : 134);
}

bool CzyMoznaUsunacWezel(TDmORXWDWykazy* wykazy, const TORXAsTreeNode* wezel) {
    if (wezel == nullptr || wezel->RodzajWezla == 0 || wezel->RodzajWezla == 3) return true;
    const TORXUprawnienia& prawa = wykazy->GetBazaDanych()->GetUprawnienia();
    if (prawa.Contains(7)) return true;
    const bool glowny = wezel->WezelNadrzedny == nullptr || wezel->WezelNadrzedny->RodzajWezla == 0;
    return prawa.Contains(glowny ? 133 : 134);
}
