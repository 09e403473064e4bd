// library/base/tests/context_filter_test.cpp
#include "library/base/modules/context_filter.h"

#include "platform/database/connection.h"
#include "platform/system/registry.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

namespace {

// The fields of a contractor list: two text fields chosen by default, one not; two number fields.
struct ListFields {
    TORXPolaFiltrowane text;
    TORXPolaFiltrowane numbers;
    ListFields() {
        text.DodajDostepne("Nazwa", true, "K.Nazwa", "Nazwa");
        text.DodajDostepne("Kod", true, "", "Kod");
        text.DodajDostepne("KodWaluty", false, "", "Waluta");
        numbers.DodajDostepne("KontrId", true, "K.KontrId", "Id");
        numbers.DodajDostepne("Kredyt", false, "K.Kredyt", "Limit kredytu");
    }
};

TORXFiltrKontekstowy* textFilter(TORXListaFiltrow& list, const ListFields& fields, const QString& sequence) {
    TORXFiltrKontekstowy* filter = TORXFiltrKontekstowy::DodajFiltr(list, &fields.text, &fields.numbers, nullptr);
    filter->Rodzaj = TORXFiltrKontekstowy::KindText;
    filter->Tekst.SetSekwencja(sequence);
    return filter;
}

TORXFiltrKontekstowy* numberFilter(TORXListaFiltrow& list, const ListFields& fields, int op1, long double v1, bool lub,
                                   int op2, long double v2) {
    TORXFiltrKontekstowy* filter = TORXFiltrKontekstowy::DodajFiltr(list, &fields.text, &fields.numbers, nullptr);
    filter->Rodzaj = TORXFiltrKontekstowy::KindNumber;
    filter->Liczby.Operator1 = op1;
    filter->Liczby.Wartosc1 = v1;
    filter->Liczby.Lub = lub;
    filter->Liczby.Operator2 = op2;
    filter->Liczby.Wartosc2 = v2;
    return filter;
}

TEST(ContextFilter, TextAndNumberFiltersBecomeConditionsOfTheDialect) {
    ListFields fields;
    TORXListaFiltrow list;
    textFilter(list, fields, "ab \"c d\"");
    numberFilter(list, fields, 2, 5, false, 4, 10.5L);
    textFilter(list, fields, "   ");  // nothing searched: no condition

    QString sql = "select * from Kontrahent K";
    EXPECT_EQ(TORXFiltrKontekstowy::DodajWarunkiSQL(list, sql, true, nullptr, 0, 0), 2);
    EXPECT_EQ(sql, "select * from Kontrahent K\r\n"
                   "where ((K.Nazwa ilike '%ab%' or Kod ilike '%ab%') and (K.Nazwa ilike '%c d%' or Kod ilike '%c d%'))\r\n"
                   "and   (K.KontrId >= 5 and K.KontrId <= 10.5)\r\n");

    QString tsql = "select * from Kontrahent K where K.Aktywny = 1";
    EXPECT_EQ(TORXFiltrKontekstowy::DodajWarunkiSQL(list, tsql, false, nullptr, 0, 0, TORXSqlDialect(0)), 2);
    EXPECT_TRUE(tsql.startsWith("select * from Kontrahent K where K.Aktywny = 1\r\nand   ((K.Nazwa like '%ab%'")) << tsql.toStdString();
}

TEST(ContextFilter, OutsideTextBecomesAQuotedLiteralWithItsWildcardsEscaped) {
    ListFields fields;
    TORXListaFiltrow list;
    textFilter(list, fields, "O'Brien 50%_x a*c?");
    fields.text.Wybierz("Kod", false);
    list.front()->SkopiujDaneZ(&fields.text, &fields.numbers, nullptr);
    QString sql;
    TORXFiltrKontekstowy::DodajWarunkiSQL(list, sql, false, nullptr, 0, 0);
    EXPECT_EQ(sql, "and   (K.Nazwa ilike '%O''Brien%' and K.Nazwa ilike '%50\\%\\_x%' and K.Nazwa ilike '%a%c_%')\r\n");
}

TEST(ContextFilter, TheFieldCallbackWritesTheTextAroundEachComparison) {
    ListFields fields;
    fields.text.Wybierz("KodWaluty", true);
    TORXListaFiltrow list;
    numberFilter(list, fields, 5, 7, true, 1, 100);
    textFilter(list, fields, "pl");
    std::vector<std::tuple<QString, int, int>> calls;
    auto callback = [&](QString& prefix, QString& suffix, const QString& field, int a, int b) {
        calls.emplace_back(field, a, b);
        if (field.compare("kodwaluty", Qt::CaseInsensitive) == 0) {
            prefix = "exists (select 1 from Waluta where WalId = K.WalId and Kod";
            suffix = ")";
        }
    };
    QString sql;
    TORXFiltrKontekstowy::DodajWarunkiSQL(list, sql, true, callback, 1, 0);
    EXPECT_EQ(sql, "where (K.KontrId = 7 or K.KontrId > 100)\r\n"
                   "and   (K.Nazwa ilike '%pl%' or Kod ilike '%pl%' or exists (select 1 from Waluta where WalId = K.WalId "
                   "and Kod ilike '%pl%'))\r\n");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], std::make_tuple(QString("KontrId"), 1, 0));
    EXPECT_EQ(std::get<0>(calls[3]), "KodWaluty");
}

TEST(ContextFilter, FiltersOfAListAreAddedCopiedAndRemoved) {
    ListFields fields;
    TORXListaFiltrow list;
    TORXFiltrKontekstowy* first = numberFilter(list, fields, 2, 1.5L, true, 6, 3);
    EXPECT_TRUE(first->CzyJestCos());
    EXPECT_EQ(first->SkrotUstawien(), ">= 1,5 lub <> 3");
    first->PolaLiczbowe.Wybierz("Kredyt", true);

    // A copy takes the list's fields with the source's choice, and the source's content.
    TORXFiltrKontekstowy* copy = TORXFiltrKontekstowy::DodajFiltr(list, &fields.text, &fields.numbers, first);
    EXPECT_EQ(copy->Rodzaj, TORXFiltrKontekstowy::KindNumber);
    EXPECT_EQ(copy->PolaLiczbowe.SpiszWybrane(true), "Id, Limit kredytu");
    EXPECT_EQ(copy->PolaLiczbowe.SpiszWybrane(false), "KontrId, Kredyt");
    EXPECT_EQ(copy->SkrotUstawien(), ">= 1,5 lub <> 3");
    EXPECT_EQ(fields.numbers.GetIleWybranych(), 1);  // the list's own choice is untouched

    textFilter(list, fields, "kot");
    EXPECT_EQ(TORXFiltrKontekstowy::IleFiltrow(list), 3);
    EXPECT_EQ(TORXFiltrKontekstowy::KolejnyFiltr(list, 2)->SkrotUstawien(), "kot");
    EXPECT_EQ(TORXFiltrKontekstowy::KolejnyFiltr(list, 3), nullptr);
    TORXFiltrKontekstowy::UsunFiltr(list, 0);
    EXPECT_EQ(TORXFiltrKontekstowy::KolejnyFiltr(list, 0), copy);
    TORXFiltrKontekstowy::WyczyscFiltry(list);
    EXPECT_EQ(TORXFiltrKontekstowy::IleFiltrow(list), 0);
}

TEST(FilterFields, TheChoiceIsKeptInTheRegistryByFieldName) {
    TemporaryConfigFolders folders;
    ListFields saved;
    saved.text.Wybierz("Kod", false);
    saved.text.Wybierz("KodWaluty", true);
    saved.text.ZapiszWybraneDoRejestru("Wykazy\\Kontrahenci\\SzukajWKolumnachTekstowych");

    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\KALDOR\\ORXWin\\Wykazy\\Kontrahenci\\SzukajWKolumnachTekstowych"));
    EXPECT_EQ(registry.ReadInteger("Kod"), 0);
    EXPECT_EQ(registry.ReadInteger("KodWaluty"), 1);

    ListFields read;
    read.text.DodajDostepne("Nowe", true, "", "Pole dodane później");
    read.text.OdczytajWybraneZRejestru("Wykazy\\Kontrahenci\\SzukajWKolumnachTekstowych");
    EXPECT_EQ(read.text.SpiszWybrane(false), "Nazwa, KodWaluty, Nowe");  // a field never stored keeps its default
    read.numbers.OdczytajWybraneZRejestru("Wykazy\\Brak");                  // nothing stored: nothing changes
    EXPECT_EQ(read.numbers.SpiszWybrane(false), "KontrId");
}

class ContextFilterOnServer : public DatabaseTest {};

TEST_F(ContextFilterOnServer, SearchedTextsFindTheirRowsAndRunNothing) {
    exec("create table ProbaFiltru (KontrId integer, Nazwa citext, Kod citext, Kredyt numeric(15,4))");
    exec("insert into ProbaFiltru values (1, 'O''Brien Sp. z o.o.', 'OB', 100), (2, 'Rabat 50%', '50X', 250.5), "
         "(3, 'Rabat 500', 'R500', 1000), (4, 'Łódź Żółw', 'LZ', null), (5, 'ABC', 'a_c', 5)");
    ListFields fields;
    struct Case {
        const char* sequence;
        const char* ids;
    };
    const Case cases[] = {{"o'brien", "1"}, {"50%", "2"}, {"rabat", "2,3"}, {"łódź żółw", "4"}, {"a_c", "5"},
                          {"a?c", "5"},     {"r*0", "2,3"}, {"x'; drop table ProbaFiltru; --", ""}};
    for (const Case& c : cases) {
        TORXListaFiltrow list;
        textFilter(list, fields, QString::fromUtf8(c.sequence));
        QString sql = "select string_agg(cast(K.KontrId as varchar), ',' order by K.KontrId) from ProbaFiltru K";
        TORXFiltrKontekstowy::DodajWarunkiSQL(list, sql, true, nullptr, 0, 0, db().Sql());
        EXPECT_EQ(db().Execute(sql).Scalar(), c.ids) << c.sequence;
    }
    auto ids = [&](const TORXListaFiltrow& list) {
        QString sql = "select string_agg(cast(K.KontrId as varchar), ',' order by K.KontrId) from ProbaFiltru K where K.KontrId > 0";
        TORXFiltrKontekstowy::DodajWarunkiSQL(list, sql, false, nullptr, 0, 0, db().Sql());
        return db().Execute(sql).Scalar();
    };
    TORXListaFiltrow range;
    TORXFiltrKontekstowy* within = numberFilter(range, fields, 2, 100, false, 4, 250.5L);
    within->PolaLiczbowe.Wybierz("KontrId", false);
    within->PolaLiczbowe.Wybierz("Kredyt", true);
    EXPECT_EQ(ids(range), "1,2");
    TORXListaFiltrow either;
    numberFilter(either, fields, 5, 1, true, 1, 999)->PolaLiczbowe.Wybierz("Kredyt", true);
    EXPECT_EQ(ids(either), "1,3");  // KontrId = 1 or > 999, or Kredyt = 1 or > 999
    EXPECT_EQ(scalar("select count(*) from ProbaFiltru"), "5");
}

}  // namespace
