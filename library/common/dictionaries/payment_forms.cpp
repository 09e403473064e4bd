// library/common/dictionaries/payment_forms.cpp
#include "library/common/dictionaries/payment_forms.h"

#include "library/common/dictionaries/dictionary_tables.h"
#include "platform/database/connection.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/query.h"

#include <algorithm>

using namespace OrxDictionaries;

namespace {

constexpr int kBuiltInCount = 5;  // codes 0 to 4
constexpr int kLastBuiltIn = kBuiltInCount - 1;
const char* const kSelectForms = "select * from FormaPlatnosci order by FormaPlat";

// Closes the query on every way out.
class QueryCloser {
public:
    explicit QueryCloser(TKMQuery& query) : query_(query) {}
    ~QueryCloser() { query_.Close(); }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    TKMQuery& query_;
};

}  // namespace

TORXFormyPlatnosci::TORXFormyPlatnosci(TORXBazaDanych& bazaDanych) : bazaDanych_(bazaDanych)
{
    for (const TPaymentForm& form : BuiltInPaymentForms())
        teksty_.push_back(LocalisedText(form.fullText));
}

void TORXFormyPlatnosci::Wczytaj()
{
    TKMQuery query;
    bazaDanych_.PowiazQuery(query);
    query.GetSQL() = QString::fromLatin1(kSelectForms);
    query.Open();
    const TMField* formaPlat = query.FieldByName(QStringLiteral("FormaPlat"));
    const TMField* tekst = query.FieldByName(QStringLiteral("Tekst"));
    while (PobierzLiczbe() > kBuiltInCount)
        UsunOstatnia();
    for (query.First(); !query.Eof(); query.Next()) {
        const int code = formaPlat->GetAsInteger();
        if (code <= kLastBuiltIn)
            continue;
        // The form lands at its code, the gap before it filled with empty rows; a code that is not beyond the
        // last row (a repeated one) is appended after it instead.
        UstawTekst(std::max(code, PobierzLiczbe()), tekst->GetAsString());
    }
}

QString TORXFormyPlatnosci::PobierzTekst(int n) const
{
    n = std::max(n, 0);
    if (n >= PobierzLiczbe())
        return QString();
    return teksty_[static_cast<size_t>(n)].trimmed();
}

QString TORXFormyPlatnosci::PobierzNazweSkrocona(int n) const
{
    n = std::max(n, 0);
    if (n <= kLastBuiltIn)
        return LocalisedText(BuiltInPaymentForms()[static_cast<size_t>(n)].shortName);
    return PobierzTekst(n);
}

void TORXFormyPlatnosci::UstawTekst(int n, const QString& tekst)
{
    if (n <= kLastBuiltIn)
        return;
    const QString trimmed = tekst.trimmed();
    if (n < PobierzLiczbe()) {
        teksty_[static_cast<size_t>(n)] = trimmed;
    } else if (!trimmed.isEmpty()) {
        // An empty text beyond the rows would only be dropped again with its gap, so only a text grows them.
        teksty_.resize(static_cast<size_t>(n) + 1);
        teksty_.back() = trimmed;
    }
    while (PobierzLiczbe() > kBuiltInCount && teksty_.back().trimmed().isEmpty())
        teksty_.pop_back();
}

void TORXFormyPlatnosci::Dodaj(const QString& tekst) { UstawTekst(PobierzLiczbe(), tekst); }

void TORXFormyPlatnosci::UsunOstatnia()
{
    if (PobierzLiczbe() > kBuiltInCount)
        UstawTekst(PobierzLiczbe() - 1, QString());
}

void TORXFormyPlatnosci::WypelnijListe(QStringList& lista, const QString& pierwszaPozycja) const
{
    lista.clear();
    const QString first = pierwszaPozycja.trimmed();
    if (!first.isEmpty())
        lista << first;
    for (int code = 0; code < PobierzLiczbe(); ++code)
        lista << PobierzNazweSkrocona(code);
}

void WypelnijListeFormPlatnosci(QStringList& lista, TKMQuery& query)
{
    lista.clear();
    for (const TPaymentForm& form : BuiltInPaymentForms())
        lista << LocalisedText(form.fullText);
    query.Close();
    QueryCloser closer(query);
    query.GetSQL() = QString::fromLatin1(kSelectForms);
    query.Open();
    const TMField* formaPlat = query.FieldByName(QStringLiteral("FormaPlat"));
    const TMField* tekst = query.FieldByName(QStringLiteral("Tekst"));
    for (query.First(); !query.Eof(); query.Next()) {
        const int code = formaPlat->GetAsInteger();
        if (code <= kLastBuiltIn)
            continue;
        while (lista.size() < code)
            lista << QString();
        lista << tekst->GetAsString();
    }
}
