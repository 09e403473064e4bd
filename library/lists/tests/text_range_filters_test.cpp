// library/lists/tests/text_range_filters_test.cpp
#include "library/lists/tests/sample_list.h"
#include "library/lists/text_range_filters.h"
#include "library/parameters/registry/system_module.h"
#include "platform/testing/database_test.h"
#include "platform/testing/temp_env.h"

#include <gtest/gtest.h>

namespace {

class ThreadedTextAndRangeFilters : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        exec("create table ProbkaSklep (Id int primary key, Nazwa varchar(40) not null)");
        exec("create table Probka (Id int primary key, Sklep int, Nazwa varchar(40) not null, Kwota numeric(14,2) "
             "not null)");
        exec("insert into Probka select g, 1, 'Wiersz ' || g, g / 4.0 from generate_series(1, 120) g");
        exec("insert into Probka values (1001, 1, 'O''Brien 50%_x', 1), (1002, 1, 'O''Brien 50%ax', 1), "
             "(1003, 1, 'OxBrien 50%_x', 1)");
    }
    void TearDown() override {
        list_.reset();
        context_.reset();
        DatabaseTest::TearDown();
    }
    SampleList& list() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        if (!list_) list_ = TORXWykLadWTle_Abstrakcyjny::Utworz<SampleList>(context_.get());
        return *list_;
    }
    template <class F>
    F& filter(int id) {
        return *static_cast<F*>(list().PobierzFiltr(id, true));
    }
    // The ids the filters of the list's settings let through, by the SQL the conditions make.
    QString ids() {
        QString sql = "select string_agg(Id::text, ',' order by Id) from Probka where Id > 0\r\n";
        TORXWykLadWTle_FiltrKontekstowy::WarunekFiltrowKontekstowych(list().Ustawienia.Filtry, sql, false, 0,
                                                                    list().WarunekKolumnyWgNazwy());
        TORXWykLadWTle_FiltrZakres::WarunekFiltrowZakresu(list().Ustawienia.Filtry, sql, false, 0,
                                                         list().WarunekKolumnyWgNazwy());
        return scalar(sql);
    }

    TemporaryConfigFolders folders;
    TORXModul<TDmORXWDWykazy> context_;
    std::unique_ptr<SampleList, TORXUsuwaczWykazu> list_;
};

}  // namespace

TEST_F(ThreadedTextAndRangeFilters, TheBaseListOffersTheTextFilterByDefaultAndTheRangeFilterOnRequest) {
    ASSERT_EQ(list().Ustawienia.Filtry.PobierzLiczbe(), 1);
    EXPECT_EQ(list().Ustawienia.Filtry.PobierzPozycje(0)->PobierzNazwe(), "Kontekst");
    EXPECT_EQ(list().PobierzFiltr(9998, false), nullptr);
    ASSERT_NE(list().PobierzFiltr(9998, true), nullptr);
    EXPECT_EQ(filter<TORXWykLadWTle_FiltrZakres>(9998).Pola.GetKolejneDostepne(0), "Kwota");
}

TEST_F(ThreadedTextAndRangeFilters, ASearchedTextIsTakenLiterallyWithQuotePercentAndUnderscore) {
    auto& text = filter<TORXWykLadWTle_FiltrKontekstowy>(9999);
    text.UstawSekwencje("O'Brien 50%_");
    text.Pola.Wybierz("Nazwa", false);
    EXPECT_EQ(ids().split(",").size(), 123);  // no column chosen: no condition
    text.Pola.Wybierz("Nazwa", true);
    EXPECT_EQ(ids(), "1001");
}

TEST_F(ThreadedTextAndRangeFilters, RangeBoundsReversedMeanOutsideAndEqualAfterRoundingMeanEqual) {
    auto& range = filter<TORXWykLadWTle_FiltrZakres>(9998);
    range.Pola.Wybierz("Kwota", true);
    EXPECT_TRUE(range.UstawTekst(0, "29,5", true));
    EXPECT_EQ(ids(), "118,119,120");
    EXPECT_TRUE(range.UstawTekst(1, "0,5", true));  // reversed: at most 0,5 or at least 29,5
    EXPECT_TRUE(range.Liczby.Lub);
    EXPECT_EQ(ids(), "1,2,118,119,120");
    EXPECT_TRUE(range.UstawTekst(0, "5,00001", true));
    EXPECT_TRUE(range.UstawTekst(1, "5,00004", true));
    EXPECT_EQ(range.Liczby.Operator1, 5);
    EXPECT_EQ(range.Liczby.Operator2, 0);
    EXPECT_EQ(ids(), "20");
    TORXOpisPrzyciskuFiltra to;
    EXPECT_TRUE(range.OpisPrzycisku(1, to));
    EXPECT_EQ(to.Tekst, "5");

    // A text that does not read keeps the bound; the same bound again changes nothing.
    EXPECT_FALSE(range.UstawTekst(0, "pięć", true));
    EXPECT_FALSE(range.UstawTekst(0, "5", true));
    EXPECT_FALSE(range.UstawTekst(0, "7", false));
    EXPECT_EQ(ids(), "20");
    EXPECT_TRUE(range.Wyczysc(0));
    EXPECT_FALSE(range.Wyczysc(0));
}

TEST(TextFilterButton, EditingClosingAndTheCloseMark) {
    TORXPolaFiltrowane fields;
    fields.DodajDostepne("Nazwa", false, "", "Nazwa");
    fields.DodajDostepne("Opis", false, "", "Opis");
    TORXWykLadWTle_FiltrKontekstowy filter(true, &fields);
    TORXOpisPrzyciskuFiltra button;
    EXPECT_FALSE(filter.OpisPrzycisku(0, button));  // no column chosen: no button
    EXPECT_FALSE(filter.UstawTekst(0, "abc", false));
    filter.Pola.Wybierz("Nazwa", true);
    ASSERT_TRUE(filter.OpisPrzycisku(0, button));
    EXPECT_EQ(button.Podpowiedz, "Tekst kolumny Nazwa");
    EXPECT_TRUE(button.Zamykalny);
    filter.Pola.Wybierz("Opis", true);
    filter.OpisPrzycisku(0, button);
    EXPECT_EQ(button.Podpowiedz, "Tekst w 2 kolumnach");

    QString start;
    filter.PobierzTekstDoEdycji(0, start);
    EXPECT_EQ(start, "abc");
    EXPECT_TRUE(filter.UstawTekst(0, "abcd", false));
    EXPECT_TRUE(filter.ZatwierdzTekst(0));  // closed without accepting: back to "abc"
    QString now;
    filter.PobierzSekwencje(now);
    EXPECT_EQ(now, "abc");
    EXPECT_FALSE(filter.ZatwierdzTekst(0));
    EXPECT_TRUE(filter.Wyczysc(0));
    EXPECT_FALSE(filter.Wyczysc(0));
    filter.OpisPrzycisku(0, button);
    EXPECT_FALSE(button.Zamykalny);
}
