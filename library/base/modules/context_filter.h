// library/base/modules/context_filter.h
#pragma once

#include "platform/database/sql_dialect.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The fields of a list that its context filters may use: each available field with its name, the SQL
// expression that stands for it (the name when none is given), a caption for people, and whether it is chosen.
class TORXPolaFiltrowane {
public:
    // Offers a field; `sqlExpression` is what the condition compares (e.g. "K.Nazwa"), empty for the name.
    void DodajDostepne(const QString& name, bool chosen, const QString& sqlExpression, const QString& caption);
    void Wyczysc() { fields_.clear(); }

    int GetIleDostepnych() const { return static_cast<int>(fields_.size()); }
    QString GetKolejneDostepne(int index) const;  // the name of available field `index`
    QString GetOpis(int index) const;             // its caption
    QString GetWyrazenie(int index) const;        // its SQL expression
    bool GetWybrane(int index) const;
    void SetWybrane(int index, bool chosen);
    // The available field of that name (letter case ignored), or -1.
    int Znajdz(const QString& name) const;
    // Chooses or clears a field by name; false when no available field has that name.
    bool Wybierz(const QString& name, bool chosen);
    bool CzyWybrane(const QString& name) const;
    int GetIleWybranych() const;

    // Takes the available fields of `source`; the choice comes from `choice` (a field is chosen when `choice`
    // has it chosen) or, without it, from `source`. A null source empties this list.
    void Kopiuj(const TORXPolaFiltrowane* source, const TORXPolaFiltrowane* choice = nullptr);
    // The chosen fields joined by ", ": their captions (a field without one by its name), or with
    // `captions` false their names.
    QString SpiszWybrane(bool captions) const;

    // The choice kept in the registry, HKEY_CURRENT_USER, under "SOFTWARE\KALDOR\ORXWin\" + key (a key that
    // starts with "\" is from the hive's top): one integer value per available field, named by the field,
    // 1 chosen, 0 not. Reading leaves a field without a stored value as it is.
    void ZapiszWybraneDoRejestru(const QString& key) const;
    void OdczytajWybraneZRejestru(const QString& key);

private:
    struct Field {
        QString name;
        QString expression;
        QString caption;
        bool chosen = false;
    };
    const Field& at(int index) const;
    std::vector<Field> fields_;
};

// The searched text of a text filter. The sequence is split into words at blanks ("..." keeps a phrase
// together); every word must occur in one of the chosen columns. "*" stands for any text and "?" for any one
// character; every other character is searched as it is.
class TORXFiltrowanieTekstu {
public:
    void SetSekwencja(const QString& text) { sequence_ = text; }
    const QString& GetSekwencja() const { return sequence_; }
    bool CzyJestCos() const { return !Slowa().isEmpty(); }
    QStringList Slowa() const;

private:
    QString sequence_;
};

// The number conditions of a number filter: one or two comparisons of a column with a value, joined by "and"
// or, with Lub, by "or". Operator codes: 0 none, 1 ">", 2 ">=", 3 "<", 4 "<=", 5 "=", 6 "<>"; any other
// code counts as none.
class TORXFiltrowanieLiczb {
public:
    int Operator1 = 0;
    long double Wartosc1 = 0;
    bool Lub = false;
    int Operator2 = 0;
    long double Wartosc2 = 0;

    bool CzyJestCos() const;
    // The SQL operator of a code; empty for none.
    static QString OperatorSQL(int code);
};

class TORXFiltrKontekstowy;
// The context filters of a list, owned by it, in order.
using TORXListaFiltrow = std::vector<std::unique_ptr<TORXFiltrKontekstowy>>;

// Asked for every chosen field when conditions are written: `prefix` comes filled with the field's SQL
// expression and stands before the comparison, `suffix` (empty) after it; the list may replace both (e.g. an
// "exists (select ... and Kod" and its ")"). The two numbers are those given to DodajWarunkiSQL.
using TORXWarunekPola =
    std::function<void(QString& prefix, QString& suffix, const QString& fieldName, int number1, int number2)>;

// One context filter of a list: a text search (kind 0) over its chosen text fields, or number comparisons
// (kind 1) over its chosen number fields.
class TORXFiltrKontekstowy {
public:
    static constexpr int KindText = 0;
    static constexpr int KindNumber = 1;

    int Rodzaj = KindText;
    TORXPolaFiltrowane PolaTekstowe;
    TORXPolaFiltrowane PolaLiczbowe;
    TORXFiltrowanieTekstu Tekst;
    TORXFiltrowanieLiczb Liczby;

    // Whether the filter searches anything: a text for kind 0, a comparison for kind 1 (fields aside).
    bool CzyJestCos() const;
    // Takes the available fields of the two lists with the choice of `source` (or of the lists without one),
    // and the kind, text and conditions of `source` when given.
    void SkopiujDaneZ(const TORXPolaFiltrowane* textFields, const TORXPolaFiltrowane* numberFields,
                      const TORXFiltrKontekstowy* source);
    // A short description for people: the searched text, or the conditions (">= 5 i <= 10").
    QString SkrotUstawien() const;
    // The filter's SQL condition in parentheses; empty when it has no chosen field of its kind or no content.
    QString Warunek(const TORXSqlDialect& dialect, const TORXWarunekPola& callback, int number1, int number2) const;

    // A new filter at the end of the list, made by SkopiujDaneZ; the list owns it.
    static TORXFiltrKontekstowy* DodajFiltr(TORXListaFiltrow& list, const TORXPolaFiltrowane* textFields,
                                            const TORXPolaFiltrowane* numberFields, const TORXFiltrKontekstowy* source);
    // Frees the filters and empties the list.
    static void WyczyscFiltry(TORXListaFiltrow& list) { list.clear(); }
    static int IleFiltrow(const TORXListaFiltrow& list) { return static_cast<int>(list.size()); }
    static TORXFiltrKontekstowy* KolejnyFiltr(const TORXListaFiltrow& list, int index);
    static void UsunFiltr(TORXListaFiltrow& list, int index);

    // Appends the conditions of the list's filters to `sql`, one per filter that has any, each on a line of its
    // own: the first starts with "where" when `startWhere` is set (the statement has no WHERE yet), every other
    // with "and". Outside values reach the text only as quoted literals of the dialect. Gives the number of
    // conditions written.
    static int DodajWarunkiSQL(const TORXListaFiltrow& list, QString& sql, bool startWhere,
                               const TORXWarunekPola& callback, int number1, int number2,
                               const TORXSqlDialect& dialect = TORXSqlDialect());
};
