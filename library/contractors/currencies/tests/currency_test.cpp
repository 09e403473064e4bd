// library/contractors/currencies/tests/currency_test.cpp
#include "library/contractors/currencies/tests/currency_fixture.h"

#include "platform/foundation/date_time.h"

#include <QDate>
#include <QLocale>

#include <clocale>
#include <optional>

namespace {

const QDate kDay1(2026, 3, 2);
const QDate kDay2(2026, 3, 3);

// Writes one side of a day into the open history and marks it, as the rate entry dialog does; no rate clears
// the side.
void putSide(TDmORXWaluta& w, QDate day, bool sale, std::optional<double> rate, const QString& table = "T") {
    TKMQuery& q = w.QKursy;
    bool found = false;
    for (int i = 0; i < q.GetCount() && !found; ++i) {
        q.SetPosition(i);
        found = QDateFromDateTime(q.FieldByName("Data")->GetAsDateTime()) == day;
    }
    if (!found) {
        q.Append();
        q.FieldByName("WalId")->SetAsInteger(w.PobierzId());
        q.FieldByName("Data")->SetAsDateTime(DateTimeFromQDate(day));
    }
    const QStringList columns = sale ? QStringList{"KursZr", "Spread", "Kurs", "NrTabeli"}
                                     : QStringList{"KursZakZr", "SpreadZak", "KursZak", "NrTabeliZak"};
    for (const QString& c : columns) q.FieldByName(c)->SetNull();
    if (rate) {
        q.FieldByName(columns[0])->SetAsExtended(*rate);
        q.FieldByName(columns[1])->SetAsExtended(0);
        q.FieldByName(columns[2])->SetAsExtended(*rate);
        q.FieldByName(columns[3])->SetAsString(table);
    }
    w.OznaczZmianeKursu(sale, DateTimeFromQDate(day));
}

// Removes the day's row from the open history, marking the sides it held.
void removeDay(TDmORXWaluta& w, QDate day) {
    TKMQuery& q = w.QKursy;
    for (int i = 0; i < q.GetCount(); ++i) {
        q.SetPosition(i);
        if (QDateFromDateTime(q.FieldByName("Data")->GetAsDateTime()) != day) continue;
        if (!q.FieldByName("Kurs")->GetIsNull()) w.OznaczZmianeKursu(true, DateTimeFromQDate(day));
        if (!q.FieldByName("KursZak")->GetIsNull()) w.OznaczZmianeKursu(false, DateTimeFromQDate(day));
        q.Delete();
        return;
    }
}

class CurrencyRecord : public CurrencyTest {
protected:
    // The stored history: "day=sale/purchase" per row, "-" for a NULL side.
    QString history(int id) {
        return scalar(QString("select string_agg(to_char(Data, 'MM-DD') || '=' || coalesce(Kurs::text, '-') || '/' || "
                              "coalesce(KursZak::text, '-') || ':' || coalesce(NrTabeli, '-') || '/' || "
                              "coalesce(NrTabeliZak, '-'), ',' order by Data) from KursWaluty where WalId = %1")
                          .arg(id));
    }
    void storeDay(int id, QDate day, const QString& sale, const QString& purchase) {
        exec(QString("insert into KursWaluty (WalId, Data, KursZr, Spread, Kurs, NrTabeli, KursZakZr, SpreadZak, "
                     "KursZak, NrTabeliZak) values (%1, '%2', %3, 0, %3, 'S', %4, 0, %4, 'Z')")
                 .arg(id)
                 .arg(day.toString(Qt::ISODate), sale, purchase));
    }
};

// ---- saving the row ----------------------------------------------------------------------------------------------

TEST_F(CurrencyRecord, NewCurrencySavedUntouchedHasRateOneChangeAndIsRegisteredWithItsId) {
    exec("insert into Zmiana (Czas, Akcja, Tabela, TabId) values (now(), 1, 1, 1)");  // another sequence moves
    auto w = record();
    w->SetKod("  usd  ");
    w->SetNazwa(" Dolar ");
    const int id = w->Zapisz();
    EXPECT_EQ(w->PobierzId(), id);
    EXPECT_EQ(scalar(QString("select concat_ws('|', Kod, Nazwa, Kurs, KursZak, coalesce(Spread::text, '-'), "
                             "Znaczenie, Aktywny, Skrot1, Skrot100, UkrycNaKasie) from Waluta where WalId = %1")
                         .arg(id)),
              "usd|Dolar|1.0000|1.0000|-|2|1|||0");
    EXPECT_EQ(scalar("select string_agg(Akcja || ':' || Tabela || ':' || TabId || ':' || Tekst, ',') from Zmiana "
                     "where Akcja > 1"),
              QString("185:15:%1:usd/1.0000/1.0000").arg(id));
}

TEST_F(CurrencyRecord, ChangeTextHasAPointAndFourDecimalsWhateverTheUsersLocale) {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
    auto w = record();
    w->SetKod("EUR");
    w->SetKurs(4.3125);
    w->SetKursZak(4.201);
    const int id = w->Zapisz();
    auto d = record();
    d->SetKod("PLN");
    d->SetDomyslna(true);
    d->SetKurs(3.5);  // the default currency is written with rates 1 and spreads 0
    d->SetSpread(0.1);
    const int domestic = d->Zapisz();
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(changes(), QString("185:15:%1:EUR/4.3125/4.2010,185:15:%2:PLN/1.0000/1.0000").arg(id).arg(domestic));
    EXPECT_EQ(scalar(QString("select concat_ws('|', Kurs, KursZak, Spread, SpreadZak) from Waluta where WalId = %1")
                         .arg(domestic)),
              "1.0000|1.0000|0.0000|0.0000");
}

TEST_F(CurrencyRecord, CodesOfOtherCurrenciesAlsoDeletedOnesAreRefusedWithTheirDescription) {
    const int eur = save("EUR", 4.3);
    UsunWalute(db(), eur);
    save("USD");
    QString extra;
    EXPECT_EQ(codeOf([&] { save(" eur "); }, &extra), 2919);
    EXPECT_EQ(extra, QString("\"EUR name\" (id: %1, status: usunięta, kod: EUR)").arg(eur));
    EXPECT_EQ(codeOf([&] { save("  "); }), 2918);

    auto usd = loaded(eur + 1);
    usd->SetKod("EUR");
    EXPECT_EQ(codeOf([&] { usd->Zapisz(); }), 2919);
    EXPECT_EQ(scalar("select string_agg(Kod, ',' order by WalId) from Waluta"), "EUR,USD");
}

TEST_F(CurrencyRecord, OnlyOneDefaultCurrencyAndTheSameOneMaySaveAgain) {
    auto pln = record();
    pln->SetKod("PLN");
    pln->SetDomyslna(true);
    const int id = pln->Zapisz();
    auto again = loaded(id);
    again->SetNazwa("Złoty");
    EXPECT_EQ(codeOf([&] { again->Zapisz(); }), 0);

    auto second = record();
    second->SetKod("ZL");
    second->SetDomyslna(true);
    QString extra;
    EXPECT_EQ(codeOf([&] { second->Zapisz(); }, &extra), 2920);
    EXPECT_EQ(extra, QString("\"Złoty\" (id: %1, status: aktywna, kod: PLN)").arg(id));
}

TEST_F(CurrencyRecord, DeletingAndRestoringThroughTheRecordOrByIdAreRegistered) {
    const int id = save("USD", 3.9);
    auto w = loaded(id);
    w->SetAktywny(false);
    w->Zapisz();
    UsunWalute(db(), id);  // already deleted: registered again all the same
    PrzywrocWalute(db(), id);
    EXPECT_EQ(scalar(QString("select Aktywny from Waluta where WalId = %1").arg(id)), "1");
    EXPECT_EQ(changes(), QString("185:15:%1:USD/3.9000/3.9000,188:15:%1:USD/3.9000/3.9000,186:15:%1:,186:15:%1:,"
                                 "187:15:%1:")
                             .arg(id));
}

TEST_F(CurrencyRecord, WithoutRightOneOnlyTheRatesAreWritten) {
    const int id = save("USD", 3.9);
    db().GetUprawnienia() >> 1;
    auto w = loaded(id);
    w->SetKod("XXX");
    w->SetAktywny(false);
    w->SetKurs(4.05);
    w->SetKursZak(4.01);
    w->Zapisz();
    EXPECT_EQ(scalar(QString("select concat_ws('|', Kod, Aktywny, Kurs, KursZak) from Waluta where WalId = %1").arg(id)),
              "USD|1|4.0500|4.0100");
    EXPECT_EQ(scalar("select count(*) from Zmiana where Akcja = 186"), "0");
}

TEST_F(CurrencyRecord, BadInputIsCutOrRefusedAndTheFieldKeepsItsValue) {
    auto w = record();
    w->SetKod("ABCDEFGHIJK");  // 11 characters
    EXPECT_EQ(w->GetKod(), "ABCDEFGHIJ");
    w->SetKurs(2.5);
    EXPECT_EQ(codeOf([&] { w->SetKurs(1e12); }), 2006);
    EXPECT_EQ(static_cast<double>(w->GetKurs()), 2.5);
    w->SetKurs(0);
    const int id = w->Zapisz();
    EXPECT_EQ(scalar(QString("select Kod || '/' || Kurs || '/' || KursZak from Waluta where WalId = %1").arg(id)),
              "ABCDEFGHIJ/0.0000/0.0000");
}

// ---- lookups -----------------------------------------------------------------------------------------------------

TEST_F(CurrencyRecord, DomesticCurrencyIsTheMarkedOneElsePlnElseTheBuiltInTexts) {
    int id = 0;
    bool active = false;
    QString name, code, s1, s100;
    EXPECT_FALSE(ZnajdzWaluteKrajowa(&context(), id, active, name, code, s1, s100, -1));
    EXPECT_EQ(QStringList({QString::number(id), name, code, s1, s100}),
              QStringList({"-1", "Złoty", "PLN", "zł", "gr"}));
    EXPECT_TRUE(active);

    exec("insert into Waluta (Kod, Nazwa, Znaczenie, Aktywny) values ('EUR', 'Euro', 2, 1), (' pln ', 'Nowy', 2, 0)");
    EXPECT_FALSE(ZnajdzWaluteKrajowa(&context(), id, active, name, code, s1, s100, -1));
    EXPECT_EQ(QStringList({QString::number(id), name, code, s1, s100}), QStringList({"2", "Nowy", "pln", "zł", "gr"}));
    EXPECT_FALSE(active);

    exec("update Waluta set Znaczenie = 3, Skrot1 = '€', Skrot100 = '' where WalId = 1");
    EXPECT_TRUE(ZnajdzWaluteKrajowa(&context(), id, active, name, code, s1, s100, -1));
    EXPECT_EQ(QStringList({QString::number(id), code, s1, s100}), QStringList({"1", "EUR", "€", ""}));
    EXPECT_FALSE(ZnajdzWaluteKrajowa(&context(), id, active, name, code, s1, s100, 1));
}

// ---- the history -------------------------------------------------------------------------------------------------

TEST_F(CurrencyRecord, ANewCurrencyWritesItsMarkedDaysWithTheMarkedSidesOnly) {
    auto w = record();
    w->SetKod("USD");
    w->QKursy.Open();
    putSide(*w, kDay1, true, 3.95, "1/A");
    putSide(*w, kDay1, false, 3.9, "1/B");
    putSide(*w, kDay2, false, 3.8, "2/B");
    w->QKursy.FieldByName("Kurs")->SetAsExtended(7);  // a value of an unmarked side is not written
    const int id = w->Zapisz();
    EXPECT_EQ(history(id), "03-02=3.9500/3.9000:1/A/1/B,03-03=-/3.8000:-/2/B");
}

TEST_F(CurrencyRecord, SavingWithoutOpeningTheHistoryWritesNoneAndStillRegisters) {
    const int id = save("USD", 3.9);
    storeDay(id, kDay1, "3.9", "3.8");
    auto w = loaded(id);
    w->SetKurs(4);
    w->Zapisz();
    EXPECT_EQ(history(id), "03-02=3.9000/3.8000:S/Z");
    EXPECT_EQ(scalar("select count(*) from Zmiana where Akcja = 188"), "1");
}

TEST_F(CurrencyRecord, OnlyTheChangedSideIsWrittenAndAnotherUsersOtherSideSurvives) {
    const int id = save("USD", 3.9);
    storeDay(id, kDay1, "3.9", "3.8");
    auto mine = loaded(id);
    mine->QKursy.Open();
    auto theirs = loaded(id, &otherContext());
    theirs->QKursy.Open();

    // The other user changes the sale rate of day 1 and adds a sale rate for day 2.
    putSide(*theirs, kDay1, true, 4.0, "B1");
    putSide(*theirs, kDay2, true, 4.1, "B2");
    theirs->Zapisz();
    // This user, with the history as it was, changes the purchase rates of both days.
    putSide(*mine, kDay1, false, 3.7, "A1");
    putSide(*mine, kDay2, false, 3.6, "A2");
    EXPECT_TRUE(mine->CzySaZmianyWBuforze());
    mine->Zapisz();

    EXPECT_EQ(history(id), "03-02=4.0000/3.7000:B1/A1,03-03=4.1000/3.6000:B2/A2");
}

TEST_F(CurrencyRecord, ClearingASideKeepsTheDayAndClearingItsOnlyRateDeletesIt) {
    const int id = save("USD", 3.9);
    storeDay(id, kDay1, "3.9", "3.8");
    storeDay(id, kDay2, "null", "3.7");
    auto w = loaded(id);
    w->QKursy.Open();
    putSide(*w, kDay1, false, std::nullopt);
    putSide(*w, kDay2, false, std::nullopt);
    w->Zapisz();
    EXPECT_EQ(history(id), "03-02=3.9000/-:S/-");

    auto again = loaded(id);
    again->QKursy.Open();
    removeDay(*again, kDay1);
    again->Zapisz();
    EXPECT_EQ(history(id), "");
}

TEST_F(CurrencyRecord, ARemovedDayKeepsTheSaleRateAnotherUserStoredMeanwhileAndLosesThisUsersSide) {
    const int id = save("USD", 3.9);
    storeDay(id, kDay1, "null", "3.8");
    auto mine = loaded(id);
    mine->QKursy.Open();
    auto theirs = loaded(id, &otherContext());
    theirs->QKursy.Open();
    putSide(*theirs, kDay1, true, 4.2, "B1");
    theirs->Zapisz();

    removeDay(*mine, kDay1);
    mine->Zapisz();
    EXPECT_EQ(history(id), "03-02=4.2000/-:B1/-");
}

TEST_F(CurrencyRecord, RateOfADayIsTheNewestEarlierDayWithASaleRate) {
    const int id = save("USD", 3.9);
    auto w = loaded(id);
    long double rate = 0;
    QString table = "x";
    TDateTime day = 0;
    EXPECT_FALSE(w->PobierzKursNaDzien(DateTimeFromQDate(kDay2) + 0.5, rate, table, day));
    EXPECT_EQ(static_cast<double>(rate), 3.9);
    EXPECT_EQ(table, "");
    EXPECT_EQ(day, Today());

    storeDay(id, kDay1, "4.1234", "null");
    storeDay(id, kDay2, "null", "3.8");  // purchase only: passed over
    storeDay(id, kDay2.addDays(1), "4.5", "4.4");  // the day itself does not count
    EXPECT_TRUE(w->PobierzKursNaDzien(DateTimeFromQDate(kDay2.addDays(1)) + 0.75, rate, table, day));
    EXPECT_EQ(static_cast<double>(rate), 4.1234);
    EXPECT_EQ(table, "S");
    EXPECT_EQ(QDateFromDateTime(day), kDay1);
}

TEST_F(CurrencyRecord, LoadingAnotherCurrencyForgetsTheMarkedDays) {
    const int id = save("USD", 3.9);
    auto w = loaded(id);
    w->QKursy.Open();
    putSide(*w, kDay1, true, 4.0);
    EXPECT_TRUE(w->CzySaZmianyWBuforze());
    w->Wczytaj(id);
    EXPECT_TRUE(w->DniZmianSprzedazy().GetIsEmpty());
    EXPECT_FALSE(w->QKursy.IsOpen());
    EXPECT_FALSE(w->CzySaZmianyWBuforze());
}

}  // namespace
