// library/lists/tests/sample_list.h
#pragma once

#include "library/lists/background_list.h"
#include "library/lists/text_range_filters.h"
#include "library/lists/tests/counting_owner.h"
#include "platform/foundation/query.h"

#include <atomic>
#include <functional>

// A small background list over the test table Probka(Id, Sklep, Nazwa, Kwota) with the shop names of
// ProbkaSklep(Id, Nazwa) in a shared name cache. A test fixture, not a product list.
struct SampleRow : CountedRow {
    QString name;
    int shop = -1;
    long double amount = 0;
};

class SampleSummaries : public TORXWykLadWTle_Podsumowania_Abstrakcyjne {
public:
    using TORXWykLadWTle_Podsumowania_Abstrakcyjne::TORXWykLadWTle_Podsumowania_Abstrakcyjne;
    void Wyczysc() override {
        TORXWykLadWTle_Podsumowania_Abstrakcyjne::Wyczysc();
        total = 0;
    }
    long double total = 0;
};

struct ShopName : TORXElementSzczegolow {
    int id = -1;
    QString name;
};

class ShopNames : public TORXWykLadWTle_WspolneSzczegoly_Abstrakcyjne {
public:
    ~ShopNames() override { Resetuj(nullptr, -1); }
    std::atomic<int> queries{0};
    QString lastSql;

protected:
    TORXElementSzczegolow* UtworzElement(int, int id) override {
        auto* e = new ShopName;
        e->id = id;
        return e;
    }
    void ZwolnijElement(TORXElementSzczegolow* element) override { delete element; }
    void PobierzKlucz(const TORXElementSzczegolow* element, int& shopId, int& id) const override {
        shopId = -1;
        id = static_cast<const ShopName*>(element)->id;
    }
    QString PobierzTekst(const TORXElementSzczegolow* element, int) const override {
        return static_cast<const ShopName*>(element)->name;
    }
    TORXZapytanie ZbudujZapytanie(TMacSetOfCoords& keys, QString& shopField, QString& idField) override {
        TORXWykLadWTle_LiczbyPosortowane ids(255);
        while (!keys.GetIsEmpty() && ids.GetLiczba() < 255) {
            int s = -1;
            int id = -1;
            keys.GetValues(0, s, id);
            keys.Remove(s, id);
            ids.Dodaj(id);
        }
        QString sql = "select Id, Nazwa from ProbkaSklep where ";
        ids.Warunek(sql, "Id");
        shopField.clear();
        idField = "Id";
        ++queries;
        lastSql = sql;
        return {sql, {}};
    }
    void WczytajWiersz(TORXElementSzczegolow* element, TKMQuery& query) override {
        static_cast<ShopName*>(element)->name = query.FieldByName("Nazwa")->GetAsString();
    }
};

class SampleList : public TORXWykLadWTle_Abstrakcyjny {
public:
    enum Column { ColId = 0, ColName = 1, ColAmount = 2, ColShop = 3, ColTechnical = 4 };

    explicit SampleList(TORXKontekst* context) : TORXWykLadWTle_Abstrakcyjny(context) {
        DodajWspolneSzczegoly(&shops);
    }

    // What the test changes between requests (user-interface thread only, read when a request is posted).
    int maxId = 1 << 30;
    int pageSize = 250;
    bool withShop = false;
    QString extraIndexCondition;  // SQL text of the test itself, never outside input
    bool summaries = false;
    bool followMarks = false;
    // Read by the data worker: set before Uruchom, never while a request runs.
    std::atomic<bool> throwInLoad{false};
    std::atomic<bool> sleepInLoad{false};

    ShopNames shops;

    void DefiniujKolumny(TORXWykLadWTle_Ustawienia& settings) override {
        using K = TORXWykLadWTle_Kolumna;
        settings.DodajKolumne("Id", ColId, K::Widoczna_, 1, 60, "Id");
        settings.DodajKolumne("Nazwa", ColName, K::Widoczna_ | K::FiltrTekstowy_ | K::WybranaWFiltrze_, 0, 200,
                             "Nazwa");
        settings.DodajKolumne("Kwota", ColAmount, K::Widoczna_ | K::Sumowana_ | K::FiltrZakresu_, 1, 80, "Kwota");
        settings.DodajKolumne("Sklep", ColShop, K::Widoczna_, 0, 120, "Sklep");
        settings.DodajKolumne("Tech", ColTechnical, K::Techniczna_, 0, 10, "");
        settings.UstawDomyslneSortowanie(ColId);
    }
    int PobierzRozmiarStrony() const override { return pageSize; }
    QString PobierzPoleIdSklepu() const override { return withShop ? "Sklep" : ""; }
    QString PobierzPoleId() const override { return "Id"; }
    TORXZapytanie ZbudujZapytanieIndeksu(const TORXWykLadWTle_Ustawienia& settings,
                                         const TORXWykLadWTle_IdentyfikatoryDoWyszukania* wanted) override {
        QString sql = "select Id, Sklep from Probka where Id <= $1" + extraIndexCondition + "\r\n";
        TORXWykLadWTle_FiltrKontekstowy::WarunekFiltrowKontekstowych(settings.Filtry, sql, false, 0,
                                                                    WarunekKolumnyWgNazwy());
        if (wanted) sql += " and " + condition(*wanted);
        return {sql + " order by Id", {TMQueryParam::Integer(maxId)}};
    }
    TORXDaneWiersza* UtworzDaneWiersza() override { return new SampleRow; }
    void KopiujDaneWiersza(TORXDaneWiersza* target, const TORXDaneWiersza* source) override {
        auto* t = static_cast<SampleRow*>(target);
        const auto* s = static_cast<const SampleRow*>(source);
        t->name = s->name;
        t->shop = s->shop;
        t->amount = s->amount;
    }
    void WczytajDaneStrony(TKMQuery& query, TORXWykLadWTle_StronaIndeksu& page, const TORXWykLadWTle_Ustawienia&,
                           std::vector<unsigned char>& flags) override {
        if (throwInLoad) throw EMException("Nie da się wczytać wierszy próbki");
        QString sql = "select Id, Sklep, Nazwa, Kwota from Probka where ";
        if (sleepInLoad) sql += "pg_sleep(60) is not null and ";
        query.SetSQL(sql + condition(page));
        query.Open();
        for (query.First(); !query.Eof(); query.Next()) {
            const int id = query.FieldByName("Id")->GetAsInteger();
            const int position = page.Znajdz(withShop ? PoleCalkowite(query.FieldByName("Sklep"), -1) : -1, id);
            if (position < 0) continue;
            auto* row = static_cast<SampleRow*>(page.DaneWiersza(position));
            row->name = PoleTekstowe(query.FieldByName("Nazwa"));
            row->shop = PoleCalkowite(query.FieldByName("Sklep"), -1);
            row->amount = PoleLiczbowe(query.FieldByName("Kwota"), 0);
            shops.Zglos(-1, row->shop, page.Generacja());
            flags[static_cast<std::size_t>(position)] = 1;
        }
        query.Close();
        shops.WczytajBrakujace(query);
    }
    void PrzygotujNowyIndeks(int generation) override { shops.Resetuj(Kontekst, generation); }
    std::unique_ptr<TORXWykLadWTle_Podsumowania_Abstrakcyjne> UtworzPodsumowania(
        const TORXWykLadWTle_Ustawienia&, const TMacSetOfIntegers&, const TMacSetOfCoords* marks,
        int generation) override {
        return std::make_unique<SampleSummaries>(generation, marks);
    }
    void WczytajPodsumowania(TKMQuery& query, TORXWykLadWTle_Podsumowania_Abstrakcyjne& summaries,
                             const TORXWykLadWTle_Ustawienia&) override {
        query.SetSQL("select sum(Kwota) from Probka where " + condition(summaries));
        query.Open();
        static_cast<SampleSummaries&>(summaries).total += query.Fields()[0]->GetAsExtended();
    }
    bool CzyPokazacPodsumowania(bool& follow) override {
        follow = followMarks;
        return summaries;
    }
    QString PobierzTekstPodsumowania(const TORXWykLadWTle_Podsumowania_Abstrakcyjne& s, int columnId) override {
        return columnId == ColAmount ? QString::number(static_cast<double>(static_cast<const SampleSummaries&>(s).total), 'f', 2)
                                     : QString();
    }
    QString PobierzTekstKomorki(int columnId, int, const TORXDaneWiersza* data, int id, int) override {
        const auto* row = static_cast<const SampleRow*>(data);
        switch (columnId) {
        case ColId: return QString::number(id);
        case ColName: return row ? row->name : QString();
        case ColShop: return row ? shops.PobierzTekstElementu(-1, row->shop, 0) : QString();
        default: return {};
        }
    }
    QString PobierzKluczRejestru() const override { return "Probka"; }
    QString PobierzTytulOkna(bool indexLoaded, int rowCount) override {
        return QString(indexLoaded ? "Próbka: %1" : "Próbka: %1...").arg(rowCount);
    }
    void PobierzNazweListy(QString& name, QString& description, const QString&) override {
        name = "Próbka";
        description = "Wiersze próbki";
    }
    int PobierzZakresSzukaniaId() const override { return searchScope; }
    int searchScope = 0;

private:
    // The rows of a page or of the summaries' buffer, with and without shop.
    template <class Holder>
    QString condition(const Holder& rows) const {
        QString parts;
        if (rows.CzySaSklepy()) parts = rows.WarunekPar("Sklep", "Id");
        if (rows.CzySaBezSklepu()) parts += (parts.isEmpty() ? "" : " or ") + rows.WarunekId("Id");
        return "(" + parts + ")";
    }
};
