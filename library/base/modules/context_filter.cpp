// library/base/modules/context_filter.cpp
#include "library/base/modules/context_filter.h"

#include "library/base/settings_root.h"
#include "platform/foundation/number_tools.h"
#include "platform/foundation/text_tools.h"
#include "platform/system/registry.h"

#include <stdexcept>

namespace {

QString registryPath(const QString& key) {
    return key.startsWith(QLatin1Char('\\')) ? key : OrxSettingsKey(key);
}

// A LIKE pattern of one searched word: "*" and "?" are the user's wildcards, everything else is literal.
QString wordPattern(const QString& word, const TORXSqlDialect& dialect) {
    QString pattern = QStringLiteral("%");
    QString plain;
    auto flush = [&] {
        pattern += dialect.EscapeLike(plain);
        plain.clear();
    };
    for (const QChar c : word) {
        if (c == u'*' || c == u'?') {
            flush();
            pattern += c == u'*' ? QLatin1Char('%') : QLatin1Char('_');
        } else {
            plain += c;
        }
    }
    flush();
    pattern += QLatin1Char('%');
    return pattern;
}

QString numberText(long double value) { return TxfTools::ToDBField(value, 0, 4); }

}  // namespace

// --- TORXPolaFiltrowane ------------------------------------------------------------------------------------

void TORXPolaFiltrowane::DodajDostepne(const QString& name, bool chosen, const QString& sqlExpression,
                                       const QString& caption) {
    fields_.push_back({name, sqlExpression, caption, chosen});
}

const TORXPolaFiltrowane::Field& TORXPolaFiltrowane::at(int index) const {
    if (index < 0 || index >= GetIleDostepnych()) throw std::out_of_range("TORXPolaFiltrowane: no such field");
    return fields_[static_cast<size_t>(index)];
}

QString TORXPolaFiltrowane::GetKolejneDostepne(int index) const { return at(index).name; }

QString TORXPolaFiltrowane::GetOpis(int index) const { return at(index).caption; }

QString TORXPolaFiltrowane::GetWyrazenie(int index) const {
    const Field& f = at(index);
    return f.expression.trimmed().isEmpty() ? f.name : f.expression;
}

bool TORXPolaFiltrowane::GetWybrane(int index) const { return at(index).chosen; }

void TORXPolaFiltrowane::SetWybrane(int index, bool chosen) {
    at(index);
    fields_[static_cast<size_t>(index)].chosen = chosen;
}

int TORXPolaFiltrowane::Znajdz(const QString& name) const {
    for (int i = 0; i < GetIleDostepnych(); ++i)
        if (fields_[static_cast<size_t>(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TORXPolaFiltrowane::Wybierz(const QString& name, bool chosen) {
    const int index = Znajdz(name);
    if (index < 0) return false;
    fields_[static_cast<size_t>(index)].chosen = chosen;
    return true;
}

bool TORXPolaFiltrowane::CzyWybrane(const QString& name) const {
    const int index = Znajdz(name);
    return index >= 0 && fields_[static_cast<size_t>(index)].chosen;
}

int TORXPolaFiltrowane::GetIleWybranych() const {
    int count = 0;
    for (const auto& f : fields_) count += f.chosen ? 1 : 0;
    return count;
}

void TORXPolaFiltrowane::Kopiuj(const TORXPolaFiltrowane* source, const TORXPolaFiltrowane* choice) {
    if (source == this && !choice) return;
    std::vector<Field> copied = source ? source->fields_ : std::vector<Field>();
    if (choice)
        for (auto& f : copied) f.chosen = choice->CzyWybrane(f.name);
    fields_ = std::move(copied);
}

QString TORXPolaFiltrowane::SpiszWybrane(bool captions) const {
    QStringList names;
    for (const auto& f : fields_)
        if (f.chosen) names << ((captions && !f.caption.isEmpty()) ? f.caption : f.name);
    return names.join(QLatin1String(", "));
}

void TORXPolaFiltrowane::ZapiszWybraneDoRejestru(const QString& key) const {
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    if (!registry.OpenKey(registryPath(key), true)) return;
    for (const auto& f : fields_) registry.WriteInteger(f.name, f.chosen ? 1 : 0);
}

void TORXPolaFiltrowane::OdczytajWybraneZRejestru(const QString& key) {
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    if (!registry.OpenKeyReadOnly(registryPath(key))) return;
    for (auto& f : fields_)
        if (registry.GetDataType(f.name) == TRegDataType::rdInteger) f.chosen = registry.ReadInteger(f.name) != 0;
}

// --- TORXFiltrowanieTekstu, TORXFiltrowanieLiczb -------------------------------------------------------------

QStringList TORXFiltrowanieTekstu::Slowa() const {
    QStringList words;
    QString word;
    bool quoted = false;
    for (const QChar c : sequence_) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c.isSpace() && !quoted) {
            if (!word.isEmpty()) words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) words << word;
    // A word of wildcards alone would match every row; it narrows nothing.
    QStringList kept;
    for (const QString& w : words) {
        QString bare = w;
        bare.remove(QLatin1Char('*'));
        if (!bare.trimmed().isEmpty() || w.contains(QLatin1Char('?'))) kept << w;
    }
    return kept;
}

QString TORXFiltrowanieLiczb::OperatorSQL(int code) {
    static const char* const operators[] = {"", ">", ">=", "<", "<=", "=", "<>"};
    return (code >= 1 && code <= 6) ? QString::fromLatin1(operators[code]) : QString();
}

bool TORXFiltrowanieLiczb::CzyJestCos() const { return !OperatorSQL(Operator1).isEmpty() || !OperatorSQL(Operator2).isEmpty(); }

// --- TORXFiltrKontekstowy ----------------------------------------------------------------------------------

bool TORXFiltrKontekstowy::CzyJestCos() const {
    return Rodzaj == KindNumber ? Liczby.CzyJestCos() : Tekst.CzyJestCos();
}

void TORXFiltrKontekstowy::SkopiujDaneZ(const TORXPolaFiltrowane* textFields, const TORXPolaFiltrowane* numberFields,
                                        const TORXFiltrKontekstowy* source) {
    if (source == this) return;
    PolaTekstowe.Kopiuj(textFields ? textFields : (source ? &source->PolaTekstowe : nullptr),
                        source ? &source->PolaTekstowe : nullptr);
    PolaLiczbowe.Kopiuj(numberFields ? numberFields : (source ? &source->PolaLiczbowe : nullptr),
                        source ? &source->PolaLiczbowe : nullptr);
    if (source) {
        Rodzaj = source->Rodzaj;
        Tekst = source->Tekst;
        Liczby = source->Liczby;
    }
}

QString TORXFiltrKontekstowy::SkrotUstawien() const {
    if (Rodzaj != KindNumber) return Tekst.GetSekwencja().trimmed();
    QStringList parts;
    const QString first = TORXFiltrowanieLiczb::OperatorSQL(Liczby.Operator1);
    const QString second = TORXFiltrowanieLiczb::OperatorSQL(Liczby.Operator2);
    if (!first.isEmpty()) parts << first + QLatin1Char(' ') + TxfTools::ToString(Liczby.Wartosc1, 0, 4);
    if (!second.isEmpty()) parts << second + QLatin1Char(' ') + TxfTools::ToString(Liczby.Wartosc2, 0, 4);
    return parts.join(Liczby.Lub ? QLatin1String(" lub ") : QLatin1String(" i "));
}

QString TORXFiltrKontekstowy::Warunek(const TORXSqlDialect& dialect, const TORXWarunekPola& callback, int number1,
                                      int number2) const {
    if (!CzyJestCos()) return QString();
    const TORXPolaFiltrowane& fields = Rodzaj == KindNumber ? PolaLiczbowe : PolaTekstowe;

    // For every chosen field: the texts around its comparison.
    struct Column {
        QString prefix, suffix;
    };
    std::vector<Column> columns;
    for (int i = 0; i < fields.GetIleDostepnych(); ++i) {
        if (!fields.GetWybrane(i)) continue;
        Column c{fields.GetWyrazenie(i), QString()};
        if (callback) callback(c.prefix, c.suffix, fields.GetKolejneDostepne(i), number1, number2);
        columns.push_back(c);
    }
    if (columns.empty()) return QString();

    // Parts joined by an operator; parenthesized when there are several, so the whole reads as one condition.
    auto joined = [](const QStringList& parts, const char* op) {
        return parts.size() == 1 ? parts.front()
                                 : QLatin1Char('(') + parts.join(QLatin1String(op)) + QLatin1Char(')');
    };
    auto compared = [](const Column& c, const QString& comparison) {
        return c.prefix + QLatin1Char(' ') + comparison + c.suffix;
    };

    if (Rodzaj == KindNumber) {
        QStringList comparisons;
        const QString first = TORXFiltrowanieLiczb::OperatorSQL(Liczby.Operator1);
        const QString second = TORXFiltrowanieLiczb::OperatorSQL(Liczby.Operator2);
        if (!first.isEmpty()) comparisons << first + QLatin1Char(' ') + numberText(Liczby.Wartosc1);
        if (!second.isEmpty()) comparisons << second + QLatin1Char(' ') + numberText(Liczby.Wartosc2);
        // Both comparisons hold for one column ("x >= 5 and x <= 10"), in any chosen column.
        QStringList perColumn;
        for (const auto& c : columns) {
            QStringList parts;
            for (const auto& comparison : comparisons) parts << compared(c, comparison);
            perColumn << joined(parts, Liczby.Lub ? " or " : " and ");
        }
        return joined(perColumn, " or ");
    }
    // Every word in some chosen column. PostgreSQL: ilike, so that expressions of plain text (computed
    // columns) ignore letter case as citext columns do.
    const QString like = dialect.Dialect() == TMSqlDialect::PostgreSQL ? QStringLiteral("ilike ") : QStringLiteral("like ");
    QStringList perWord;
    for (const QString& word : Tekst.Slowa()) {
        const QString comparison = like + TxTools::ToDBField(wordPattern(word, dialect), -1, dialect.Dialect());
        QStringList alternatives;
        for (const auto& c : columns) alternatives << compared(c, comparison);
        perWord << joined(alternatives, " or ");
    }
    return joined(perWord, " and ");
}

TORXFiltrKontekstowy* TORXFiltrKontekstowy::DodajFiltr(TORXListaFiltrow& list, const TORXPolaFiltrowane* textFields,
                                                       const TORXPolaFiltrowane* numberFields,
                                                       const TORXFiltrKontekstowy* source) {
    auto filter = std::make_unique<TORXFiltrKontekstowy>();
    filter->SkopiujDaneZ(textFields, numberFields, source);
    list.push_back(std::move(filter));
    return list.back().get();
}

TORXFiltrKontekstowy* TORXFiltrKontekstowy::KolejnyFiltr(const TORXListaFiltrow& list, int index) {
    return (index >= 0 && index < IleFiltrow(list)) ? list[static_cast<size_t>(index)].get() : nullptr;
}

void TORXFiltrKontekstowy::UsunFiltr(TORXListaFiltrow& list, int index) {
    if (index >= 0 && index < IleFiltrow(list)) list.erase(list.begin() + index);
}

int TORXFiltrKontekstowy::DodajWarunkiSQL(const TORXListaFiltrow& list, QString& sql, bool startWhere,
                                          const TORXWarunekPola& callback, int number1, int number2,
                                          const TORXSqlDialect& dialect) {
    int written = 0;
    for (const auto& filter : list) {
        if (!filter) continue;
        const QString condition = filter->Warunek(dialect, callback, number1, number2);
        if (condition.isEmpty()) continue;
        if (!sql.isEmpty() && !sql.endsWith(QLatin1Char('\n'))) sql += QLatin1String("\r\n");
        sql += (written == 0 && startWhere) ? QLatin1String("where ") : QLatin1String("and   ");
        sql += condition + QLatin1String("\r\n");
        ++written;
    }
    return written;
}
