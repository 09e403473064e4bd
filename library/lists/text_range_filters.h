// library/lists/text_range_filters.h
#pragma once

#include "library/base/modules/context_filter.h"
#include "library/lists/list_filters.h"

// The text filter every background list offers over its text-searchable columns: the rows in which the typed
// sequence occurs in the chosen columns. Only the chosen columns are stored; the text lasts with the filter.
class TORXWykLadWTle_FiltrKontekstowy : public TORXWykLadWTle_Filtr {
public:
    static constexpr int kId = 9999;

    TORXWykLadWTle_FiltrKontekstowy(bool shownByDefault, const TORXPolaFiltrowane* fields);

    void PobierzSekwencje(QString& text) const { text = Tekst.GetSekwencja(); }
    void UstawSekwencje(const QString& text) { Tekst.SetSekwencja(text); }
    // Appends the conditions of every text filter of the list that has chosen columns and a text; true when
    // any was appended.
    static bool WarunekFiltrowKontekstowych(const TORXWykLadWTle_ListaFiltrow& filters, QString& sql, bool shopCopies,
                                            int flags, const TORXWarunekPola& callback,
                                            const TORXSqlDialect& dialect = TORXSqlDialect());

    QString PobierzNazwe() const override { return QStringLiteral("Kontekst"); }
    int PobierzIdFiltra() const override { return kId; }
    QString PobierzOpis() const override { return QStringLiteral("Tekst"); }
    QWidget* UtworzRamke(QWidget* dialog) override;
    std::unique_ptr<TORXWykLadWTle_Filtr> Klonuj() const override;
    bool Przypisz(const TORXWykLadWTle_Filtr& other) override;
    void ZapiszUstawienia(const QString& keyPath) const override { Pola.ZapiszWybraneDoRejestru(keyPath); }
    void WczytajUstawienia(const QString& keyPath) override { Pola.OdczytajWybraneZRejestru(keyPath); }
    bool CzyWielokrotny() const override { return true; }
    bool OpisPrzycisku(int n, TORXOpisPrzyciskuFiltra& opis) const override;
    bool UstawTekst(int subId, const QString& text, bool final) override;
    void PobierzTekstDoEdycji(int subId, QString& text) override;
    bool ZatwierdzTekst(int subId) override;
    bool Wyczysc(int subId) override;

    TORXPolaFiltrowane Pola;
    TORXFiltrowanieTekstu Tekst;
    QString TekstPrzedEdycja;
};

// The range filter over the value-filtered columns: rows whose value lies between "Od" and "Do" (either may be
// missing; reversed bounds mean outside the range). The bounds change only through accepted texts.
class TORXWykLadWTle_FiltrZakres : public TORXWykLadWTle_Filtr {
public:
    static constexpr int kId = 9998;

    TORXWykLadWTle_FiltrZakres(bool shownByDefault, const TORXPolaFiltrowane* fields);

    bool PobierzZakres(bool& hasFrom, long double& from, bool& hasTo, long double& to) const;
    void UstawZakres(bool hasFrom, bool hasTo, long double from, long double to);
    static bool WarunekFiltrowZakresu(const TORXWykLadWTle_ListaFiltrow& filters, QString& sql, bool shopCopies,
                                      int flags, const TORXWarunekPola& callback,
                                      const TORXSqlDialect& dialect = TORXSqlDialect());

    QString PobierzNazwe() const override { return QStringLiteral("Zakres"); }
    int PobierzIdFiltra() const override { return kId; }
    QString PobierzOpis() const override { return QStringLiteral("Zakres"); }
    QWidget* UtworzRamke(QWidget* dialog) override;
    std::unique_ptr<TORXWykLadWTle_Filtr> Klonuj() const override;
    bool Przypisz(const TORXWykLadWTle_Filtr& other) override;
    void ZapiszUstawienia(const QString& keyPath) const override { Pola.ZapiszWybraneDoRejestru(keyPath); }
    void WczytajUstawienia(const QString& keyPath) override { Pola.OdczytajWybraneZRejestru(keyPath); }
    bool CzyWielokrotny() const override { return true; }
    bool OpisPrzycisku(int n, TORXOpisPrzyciskuFiltra& opis) const override;
    bool UstawTekst(int subId, const QString& text, bool final) override;
    bool Wyczysc(int subId) override { return UstawTekst(subId, QString(), true); }
    bool ObsluzKlawisz(int& subId, int key) override;

    TORXPolaFiltrowane Pola;
    TORXFiltrowanieLiczb Liczby;
};
