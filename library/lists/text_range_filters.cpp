// library/lists/text_range_filters.cpp
#include "library/lists/text_range_filters.h"
#include "platform/foundation/number_tools.h"

#include <QtGlobal>

namespace {

constexpr int kWiekszeRowne = 2;
constexpr int kMniejszeRowne = 4;
constexpr int kRowne = 5;

// The hint of a filter's button: the one chosen column by name, else the number of chosen columns.
QString podpowiedz(const TORXPolaFiltrowane& fields, const char* one, const char* many) {
    if (fields.GetIleWybranych() == 1) {
        for (int i = 0; i < fields.GetIleDostepnych(); ++i)
            if (fields.GetWybrane(i)) return QString::fromUtf8(one) + fields.GetOpis(i);
    }
    return QString::fromUtf8(many) + QString::number(fields.GetIleWybranych()) + " kolumnach";
}

// Runs the conditions of one kind of filter through the context-filter objects of the database layer.
template <class Filter, class Fill>
bool warunki(const TORXWykLadWTle_ListaFiltrow& filters, int id, QString& sql, bool shopCopies, int flags,
             const TORXWarunekPola& callback, const TORXSqlDialect& dialect, Fill fill) {
    if (filters.ZnajdzPoId(id) < 0) return false;
    TORXListaFiltrow objects;
    for (int i = filters.ZnajdzPoId(id); i >= 0; i = filters.ZnajdzPoId(id, i + 1)) {
        const auto* filter = dynamic_cast<const Filter*>(filters.PobierzPozycje(i));
        if (filter) fill(objects, *filter);
    }
    const int count = TORXFiltrKontekstowy::DodajWarunkiSQL(objects, sql, false, callback, shopCopies ? 1 : 0, flags,
                                                            dialect);
    return count > 0;
}

}  // namespace

// ---- text filter

TORXWykLadWTle_FiltrKontekstowy::TORXWykLadWTle_FiltrKontekstowy(bool shownByDefault, const TORXPolaFiltrowane* fields)
    : TORXWykLadWTle_Filtr(shownByDefault, QStringLiteral("F9")) {
    Pola.Kopiuj(fields, nullptr);
}

QWidget* TORXWykLadWTle_FiltrKontekstowy::UtworzRamke(QWidget*) { return nullptr; }

std::unique_ptr<TORXWykLadWTle_Filtr> TORXWykLadWTle_FiltrKontekstowy::Klonuj() const {
    return std::make_unique<TORXWykLadWTle_FiltrKontekstowy>(Domyslny, &Pola);
}

bool TORXWykLadWTle_FiltrKontekstowy::Przypisz(const TORXWykLadWTle_Filtr& other) {
    if (!TORXWykLadWTle_Filtr::Przypisz(other)) return false;
    const auto& source = static_cast<const TORXWykLadWTle_FiltrKontekstowy&>(other);
    Pola.Kopiuj(&source.Pola, nullptr);
    Tekst.SetSekwencja(source.Tekst.GetSekwencja());
    return true;
}

bool TORXWykLadWTle_FiltrKontekstowy::OpisPrzycisku(int n, TORXOpisPrzyciskuFiltra& opis) const {
    TORXWykLadWTle_Filtr::OpisPrzycisku(n, opis);
    if (n != 0 || Pola.GetIleWybranych() == 0) return false;
    opis.Edytowalny = true;
    opis.Tekst = Tekst.GetSekwencja();
    opis.Podpowiedz = podpowiedz(Pola, "Tekst kolumny ", "Tekst w ");
    opis.Zamykalny = !opis.Tekst.isEmpty();
    return true;
}

bool TORXWykLadWTle_FiltrKontekstowy::UstawTekst(int, const QString& text, bool) {
    if (text == Tekst.GetSekwencja()) return false;
    Tekst.SetSekwencja(text);
    return Pola.GetIleWybranych() > 0;
}

void TORXWykLadWTle_FiltrKontekstowy::PobierzTekstDoEdycji(int, QString& text) {
    text = Tekst.GetSekwencja();
    TekstPrzedEdycja = text;
}

bool TORXWykLadWTle_FiltrKontekstowy::ZatwierdzTekst(int) {
    if (Tekst.GetSekwencja() == TekstPrzedEdycja) return false;
    Tekst.SetSekwencja(TekstPrzedEdycja);
    return Pola.GetIleWybranych() > 0;
}

bool TORXWykLadWTle_FiltrKontekstowy::Wyczysc(int) {
    if (Tekst.GetSekwencja().isEmpty()) return false;
    Tekst.SetSekwencja(QString());
    return true;
}

bool TORXWykLadWTle_FiltrKontekstowy::WarunekFiltrowKontekstowych(const TORXWykLadWTle_ListaFiltrow& filters,
                                                                QString& sql, bool shopCopies, int flags,
                                                                const TORXWarunekPola& callback,
                                                                const TORXSqlDialect& dialect) {
    return warunki<TORXWykLadWTle_FiltrKontekstowy>(
        filters, kId, sql, shopCopies, flags, callback, dialect,
        [](TORXListaFiltrow& objects, const TORXWykLadWTle_FiltrKontekstowy& filter) {
            if (filter.Pola.GetIleWybranych() == 0 || filter.Tekst.GetSekwencja().isEmpty()) return;
            TORXFiltrKontekstowy* object = TORXFiltrKontekstowy::DodajFiltr(objects, &filter.Pola, nullptr, nullptr);
            object->Rodzaj = TORXFiltrKontekstowy::KindText;
            object->Tekst.SetSekwencja(filter.Tekst.GetSekwencja());
        });
}

// ---- range filter

TORXWykLadWTle_FiltrZakres::TORXWykLadWTle_FiltrZakres(bool shownByDefault, const TORXPolaFiltrowane* fields)
    : TORXWykLadWTle_Filtr(shownByDefault, QString()) {
    Pola.Kopiuj(fields, nullptr);
    UstawZakres(false, false, 0, 0);
}

QWidget* TORXWykLadWTle_FiltrZakres::UtworzRamke(QWidget*) { return nullptr; }

std::unique_ptr<TORXWykLadWTle_Filtr> TORXWykLadWTle_FiltrZakres::Klonuj() const {
    return std::make_unique<TORXWykLadWTle_FiltrZakres>(Domyslny, &Pola);
}

bool TORXWykLadWTle_FiltrZakres::Przypisz(const TORXWykLadWTle_Filtr& other) {
    if (!TORXWykLadWTle_Filtr::Przypisz(other)) return false;
    const auto& source = static_cast<const TORXWykLadWTle_FiltrZakres&>(other);
    Pola.Kopiuj(&source.Pola, nullptr);
    Liczby = source.Liczby;
    return true;
}

bool TORXWykLadWTle_FiltrZakres::PobierzZakres(bool& hasFrom, long double& from, bool& hasTo, long double& to) const {
    hasFrom = Liczby.Operator1 != 0;
    from = hasFrom ? Liczby.Wartosc1 : 0;
    if (Liczby.Operator1 == kRowne) {
        hasTo = true;
        to = from;
    } else {
        hasTo = Liczby.Operator2 != 0;
        to = hasTo ? Liczby.Wartosc2 : 0;
    }
    return hasFrom || hasTo;
}

void TORXWykLadWTle_FiltrZakres::UstawZakres(bool hasFrom, bool hasTo, long double from, long double to) {
    Liczby.Lub = false;
    Liczby.Operator1 = hasFrom ? kWiekszeRowne : 0;
    Liczby.Wartosc1 = hasFrom ? TxfTools::Round(from, 4) : 0;
    Liczby.Operator2 = hasTo ? kMniejszeRowne : 0;
    Liczby.Wartosc2 = hasTo ? TxfTools::Round(to, 4) : 0;
    if (hasFrom && hasTo) {
        const long double difference = TxfTools::Round(Liczby.Wartosc2 - Liczby.Wartosc1, 4);
        if (difference < 0) {
            Liczby.Lub = true;
        } else if (difference == 0) {
            Liczby.Operator1 = kRowne;
            Liczby.Operator2 = 0;
            Liczby.Wartosc2 = 0;
        }
    }
}

bool TORXWykLadWTle_FiltrZakres::OpisPrzycisku(int n, TORXOpisPrzyciskuFiltra& opis) const {
    TORXWykLadWTle_Filtr::OpisPrzycisku(n, opis);
    if ((n != 0 && n != 1) || Pola.GetIleWybranych() == 0) return false;
    bool hasFrom = false;
    bool hasTo = false;
    long double from = 0;
    long double to = 0;
    PobierzZakres(hasFrom, from, hasTo, to);
    const bool present = n == 0 ? hasFrom : hasTo;
    opis.PodId = n;
    opis.Edytowalny = true;
    opis.Etykieta = n == 0 ? QStringLiteral("Od") : QStringLiteral("Do");
    opis.Tekst = present ? TxfTools::ToString(n == 0 ? from : to, 0, 4) : QString();
    opis.Zamykalny = present;
    opis.Podpowiedz = podpowiedz(Pola, "Wartość kolumny ", "Wartość w ");
    return true;
}

bool TORXWykLadWTle_FiltrZakres::UstawTekst(int subId, const QString& text, bool final) {
    if (!final || (subId != 0 && subId != 1)) return false;
    bool hasNew = false;
    long double value = 0;
    if (!text.trimmed().isEmpty()) {
        try {
            value = TxfTools::FromString(text.trimmed(), 3);
        } catch (const std::exception&) {
            return false;  // a text that is no number leaves the bounds as they were
        }
        hasNew = true;
    }
    bool hasFrom = false;
    bool hasTo = false;
    long double from = 0;
    long double to = 0;
    PobierzZakres(hasFrom, from, hasTo, to);
    bool& has = subId == 0 ? hasFrom : hasTo;
    long double& bound = subId == 0 ? from : to;
    if (!has && !hasNew) return false;
    if (has && hasNew && TxfTools::Round(bound - value, 4) == 0) return false;
    has = hasNew;
    bound = value;
    UstawZakres(hasFrom, hasTo, from, to);
    return true;
}

bool TORXWykLadWTle_FiltrZakres::ObsluzKlawisz(int& subId, int key) {
    if (subId == 0 && (key == 13 || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        subId = 1;
        return true;
    }
    return TORXWykLadWTle_Filtr::ObsluzKlawisz(subId, key);
}

bool TORXWykLadWTle_FiltrZakres::WarunekFiltrowZakresu(const TORXWykLadWTle_ListaFiltrow& filters, QString& sql,
                                                      bool shopCopies, int flags, const TORXWarunekPola& callback,
                                                      const TORXSqlDialect& dialect) {
    return warunki<TORXWykLadWTle_FiltrZakres>(
        filters, kId, sql, shopCopies, flags, callback, dialect,
        [](TORXListaFiltrow& objects, const TORXWykLadWTle_FiltrZakres& filter) {
            if (filter.Pola.GetIleWybranych() == 0 || !filter.Liczby.CzyJestCos()) return;
            TORXFiltrKontekstowy* object = TORXFiltrKontekstowy::DodajFiltr(objects, nullptr, &filter.Pola, nullptr);
            object->Rodzaj = TORXFiltrKontekstowy::KindNumber;
            object->Liczby = filter.Liczby;
        });
}
