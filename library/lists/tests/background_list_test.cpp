// library/lists/tests/background_list_test.cpp
#include "library/lists/background_list.h"
#include "library/lists/list_clock.h"
#include "library/lists/tests/sample_list.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/message_box.h"
#include "platform/testing/database_test.h"

#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// The engine's clock for these tests: it moves only when a test moves it, by `step` at every reading.
std::atomic<std::int64_t> testNow{1000000};
std::atomic<std::int64_t> testStep{0};

class BackgroundListTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        testNow = 1000000;
        testStep = 0;
        TORXZegarWykazow::UstawZegar([] { return testNow.fetch_add(testStep.load()); });
        exec("create table ProbkaSklep (Id int primary key, Nazwa varchar(40) not null)");
        exec("insert into ProbkaSklep select g, 'Sklep ' || g from generate_series(1, 20) g");
        exec("create table Probka (Id int primary key, Sklep int, Nazwa varchar(40) not null, Kwota numeric(14,2) "
             "not null)");
        exec("insert into Probka select g, g % 20 + 1, 'Wiersz ' || g, (g % 100) / 4.0 "
             "from generate_series(1, 100000) g");
        exec("analyze Probka");
    }
    void TearDown() override {
        list_.reset();
        context_.reset();
        TORXZegarWykazow::UstawZegar({});
        DatabaseTest::TearDown();
    }

    SampleList& list() {
        if (!context_) context_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db(), nullptr);
        if (!list_) list_ = TORXWykLadWTle_Abstrakcyjny::Utworz<SampleList>(context_.get());
        return *list_;
    }
    void start() { list().Uruchom(current, top, visible, rowCount); }
    void tick() {
        bool summariesChanged = false;
        list().Synchronizuj(current, top, visible, summariesChanged, repaint, rowCount);
        anyRepaint = anyRepaint || repaint;
    }
    // Ticks (the clock a second on each) until `done` holds; false after a generous limit, so a fault fails
    // the test instead of hanging it.
    bool tickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            testNow += 1001;
            tick();
            if (done()) return true;
            QThread::msleep(10);
        }
        return false;
    }
    bool complete() { return tickUntil([&] { return list().IndeksKompletny; }); }
    int backendsOf(const std::vector<int>& pids) {
        QString in;
        for (int pid : pids) in += (in.isEmpty() ? "" : ",") + QString::number(pid);
        return scalar("select count(*) from pg_stat_activity where pid in (" + in + ")").toInt();
    }
    // Waits for something the server or a worker does; the limit is generous for loaded (sanitizer) runs.
    bool eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            QThread::msleep(10);
        }
        return false;
    }

    TORXModul<TDmORXWDWykazy> context_;
    std::unique_ptr<SampleList, TORXUsuwaczWykazu> list_;
    int current = 0;
    int top = 0;
    int visible = 30;
    int rowCount = 0;
    bool repaint = false;
    bool anyRepaint = false;
};

using ThreadedBackgroundList = BackgroundListTest;

TEST_F(ThreadedBackgroundList, LoadsTheIndexRowsNamesAndSummariesOnTwoBackends) {
    list().summaries = true;
    start();
    ASSERT_TRUE(complete());
    EXPECT_EQ(rowCount, 100000);
    EXPECT_EQ(list().PobierzLiczbeWierszy(), 100000);
    EXPECT_EQ(list().Strony.LiczbaStron(), 400);
    EXPECT_EQ(list().Generacja, 0);

    const std::vector<int> pids = {list().KopalniaStron().PidPolaczenia(), list().KopalniaDanych().PidPolaczenia()};
    EXPECT_NE(pids[0], pids[1]);
    EXPECT_EQ(backendsOf(pids), 2);

    ASSERT_TRUE(tickUntil([&] { return list().PobierzTekstKomorkiWiersza(3, SampleList::ColShop) == "Sklep 5"; }));
    EXPECT_EQ(list().PobierzTekstKomorkiWiersza(3, SampleList::ColName), "Wiersz 4");
    EXPECT_TRUE(list().PobierzTekstKomorkiWiersza(3, SampleList::ColTechnical).isEmpty());
    ASSERT_TRUE(tickUntil([&] { return list().Podsumowania != nullptr; }));
    EXPECT_EQ(list().PobierzTekstPodsumowaniaKolumny(SampleList::ColAmount), scalar("select sum(Kwota) from Probka"));
    EXPECT_EQ(list().shops.LiczbaElementow(), 20);

    list().Zatrzymaj();
    EXPECT_TRUE(eventually([&] { return backendsOf(pids) == 0; }));
    EXPECT_FALSE(list().SprawdzWatki());
}

struct PageCase {
    int pageSize;
    int rows;
    std::vector<int> firstRows;
};

TEST_F(ThreadedBackgroundList, CutsTheIndexIntoPagesOfThePageSize) {
    const std::vector<PageCase> cases = {{250, 501, {0, 250, 500}}, {0, 3, {0, 1, 2}}, {256, 256, {0, 255}}};
    for (const auto& c : cases) {
        list().pageSize = c.pageSize;
        list().maxId = c.rows;
        start();
        ASSERT_TRUE(complete()) << c.pageSize;
        ASSERT_EQ(list().Strony.LiczbaStron(), static_cast<int>(c.firstRows.size())) << c.pageSize;
        for (std::size_t i = 0; i < c.firstRows.size(); ++i)
            EXPECT_EQ(list().Strony.PierwszyWierszStrony(static_cast<int>(i)), c.firstRows[i]) << c.pageSize;
        EXPECT_EQ(rowCount, c.rows);
    }
    list().maxId = 0;
    start();
    ASSERT_TRUE(complete());
    EXPECT_EQ(rowCount, 0);
    EXPECT_EQ(current, -1);
}

TEST_F(ThreadedBackgroundList, PositionsOnTheFirstTargetThatStillExists) {
    exec("update Probka set Sklep = 1 where Id in (9, 10, 11)");
    exec("delete from Probka where Id = 10");
    list().withShop = true;
    list().Szukane.Dodaj(1, 10, 2);
    list().Szukane.Dodaj(1, 11, 4);
    list().Szukane.Dodaj(1, 9, 1);
    start();
    ASSERT_TRUE(complete());
    int shopId = -1;
    int id = -1;
    ASSERT_TRUE(list().PobierzIdentyfikatoryWiersza(current, shopId, id));
    EXPECT_EQ(shopId, 1);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(current - top, 4);
}

TEST_F(ThreadedBackgroundList, TakesPagesWithFourWaitingOrOnceTheRequestEnded) {
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    bool reached = false;
    list().KopalniaStron().PoOstatniejStronie = [&] {
        std::unique_lock lock(mutex);
        reached = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    };
    auto waitReached = [&] {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(30), [&] { return reached; });
    };
    auto releaseWorker = [&] {
        std::lock_guard lock(mutex);
        release = true;
        cv.notify_all();
    };

    // Three pages wait while the request still runs: none is taken, however much time passes.
    list().maxId = 750;
    TMacSetOfCoords none;
    list().ZaznaczId(-1, 740);  // a mark on the last page must survive the completion
    start();
    ASSERT_TRUE(waitReached());
    for (int i = 0; i < 5; ++i) {
        testNow += 5000;
        tick();
    }
    EXPECT_EQ(rowCount, 0);
    EXPECT_FALSE(list().IndeksKompletny);
    releaseWorker();
    ASSERT_TRUE(complete());
    EXPECT_EQ(rowCount, 750);
    EXPECT_TRUE(list().CzyZaznaczonyId(-1, 740));

    // Four waiting pages are taken at the first tick, before the request has ended.
    {
        std::lock_guard lock(mutex);
        release = false;
        reached = false;
    }
    list().maxId = 1000;
    start();
    ASSERT_TRUE(waitReached());
    tick();
    EXPECT_EQ(rowCount, 1000);
    EXPECT_FALSE(list().IndeksKompletny);
    releaseWorker();
    ASSERT_TRUE(complete());
}

TEST_F(ThreadedBackgroundList, MarksSurviveRequestsAndDropAtCompletionUnlessFixed) {
    list().maxId = 100;
    start();
    ASSERT_TRUE(complete());
    list().Zaznacz(4);  // id 5
    list().ZaznaczId(-1, 90);
    list().ZaznaczoneStale.Add(-1, 90);
    list().ZaznaczId(-1, 80);
    list().Zablokowane.Add(-1, 7);
    list().ZaznaczId(-1, 7);
    EXPECT_FALSE(list().CzyZaznaczonyId(-1, 7));
    list().OdznaczId(-1, 90);
    EXPECT_TRUE(list().CzyZaznaczonyId(-1, 90));

    list().maxId = 50;
    start();
    EXPECT_EQ(list().PobierzLiczbeZaznaczonych(), 3) << "kept while the new index loads";
    ASSERT_TRUE(complete());
    EXPECT_TRUE(list().CzyZaznaczonyId(-1, 5));
    EXPECT_TRUE(list().CzyZaznaczonyId(-1, 90));
    EXPECT_FALSE(list().CzyZaznaczonyId(-1, 80));
}

TEST_F(ThreadedBackgroundList, SummariesFollowTheMarks) {
    list().maxId = 1000;
    list().summaries = true;
    list().followMarks = true;
    start();
    ASSERT_TRUE(complete());
    EXPECT_TRUE(list().PobierzTekstPodsumowaniaKolumny(SampleList::ColAmount).isEmpty()) << "nothing marked";
    for (int id : {3, 500, 999}) list().ZaznaczId(-1, id);
    ASSERT_TRUE(tickUntil([&] { return list().Podsumowania != nullptr && list().Podsumowania->Zaznaczone &&
                                       list().Podsumowania->Zaznaczone->GetCount() == 3; }));
    EXPECT_EQ(list().PobierzTekstPodsumowaniaKolumny(SampleList::ColAmount),
              scalar("select sum(Kwota) from Probka where Id in (3, 500, 999)"));
}

TEST_F(ThreadedBackgroundList, ANewRequestCancelsAnIndexQueryHeldInTheServer) {
    list().extraIndexCondition = " and pg_sleep(60) is not null";
    start();
    const int pid = list().KopalniaStron().PidPolaczenia();
    const QString sleeping = "select count(*) from pg_stat_activity where pid = " + QString::number(pid) +
                             " and state = 'active' and wait_event = 'PgSleep'";
    ASSERT_TRUE(eventually([&] { return scalar(sleeping) == "1"; }))
        << scalar("select state || ' ' || coalesce(wait_event, '-') || ' ' || query from pg_stat_activity where pid = " +
                  QString::number(pid)).toStdString();
    list().extraIndexCondition.clear();
    list().maxId = 10;
    start();
    EXPECT_EQ(scalar(sleeping), "0");
    ASSERT_TRUE(complete());
    EXPECT_EQ(rowCount, 10);
    EXPECT_FALSE(list().SprawdzWatki());
}

TEST_F(ThreadedBackgroundList, ANewRequestCancelsARowQueryHeldInTheServer) {
    list().maxId = 10;
    list().sleepInLoad = true;
    start();
    ASSERT_TRUE(complete());
    const int pid = list().KopalniaDanych().PidPolaczenia();
    const QString sleeping = "select count(*) from pg_stat_activity where pid = " + QString::number(pid) +
                             " and state = 'active' and wait_event = 'PgSleep'";
    ASSERT_TRUE(eventually([&] { return scalar(sleeping) == "1"; }));
    list().sleepInLoad = false;
    start();
    EXPECT_EQ(scalar(sleeping), "0");
    ASSERT_TRUE(tickUntil([&] { return list().PobierzTekstKomorkiWiersza(0, SampleList::ColName) == "Wiersz 1"; }));
    EXPECT_FALSE(list().SprawdzWatki());
}

TEST_F(ThreadedBackgroundList, BadIndexSqlIsReportedOnTheNextTickAndTheWorkerRestarted) {
    TMMessageBoxScript boxes{IDOK};
    list().extraIndexCondition = " and NoSuchColumn = 1";
    start();
    ASSERT_TRUE(eventually([&] { return !list().KopalniaStron().CzyDziala(); }));
    tick();
    EXPECT_TRUE(list().SprawdzWatki());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].contains("nosuchcolumn", Qt::CaseInsensitive)) << boxes.Texts()[0].toStdString();
    EXPECT_FALSE(list().SprawdzWatki()) << "shown once";
    EXPECT_FALSE(list().IndeksKompletny);

    list().extraIndexCondition.clear();
    list().maxId = 20;
    start();
    ASSERT_TRUE(complete());
    EXPECT_EQ(rowCount, 20);
}

TEST_F(ThreadedBackgroundList, AThrowingRowLoadIsReportedAndGivesItsConnectionBack) {
    TMMessageBoxScript boxes{IDOK};
    list().maxId = 10;
    list().throwInLoad = true;
    start();
    ASSERT_TRUE(complete());
    const std::vector<int> pids = {list().KopalniaStron().PidPolaczenia(), list().KopalniaDanych().PidPolaczenia()};
    ASSERT_TRUE(eventually([&] { return !list().KopalniaDanych().CzyDziala(); }));
    tick();
    EXPECT_TRUE(list().SprawdzWatki());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Nie da się wczytać wierszy próbki");
    list().Zatrzymaj();
    EXPECT_TRUE(eventually([&] { return backendsOf(pids) == 0; }));
}

TEST_F(ThreadedBackgroundList, ScrollingTheWholeListKeepsRowDataBounded) {
    start();
    ASSERT_TRUE(complete());
    for (int screen = 0; screen < 100000; screen += 2500) {
        top = current = screen;
        ASSERT_TRUE(tickUntil([&] { return list().Strony.CzyStronaMaDane(list().Strony.WidocznaOd()); })) << screen;
        EXPECT_LE(list().Strony.LiczbaStronZDanymi(), 2 + 2 * TORXWykLadWTle_ListaStron::kMarginesDanych) << screen;
    }
    EXPECT_LE(CountedRow::live, 250 * (3 + 2 * TORXWykLadWTle_ListaStron::kMarginesDanych));
}

TEST_F(ThreadedBackgroundList, TheRowCursorWaitsForDataAndTellsAGiveUpFromAnEmptyRow) {
    list().maxId = 1000;
    start();
    ASSERT_TRUE(complete());
    {
        TORXWykLadWTle_RekDlaDrukEksp cursor(list());
        ASSERT_TRUE(cursor.UstawWiersz(900));
        EXPECT_EQ(cursor.Tekst(SampleList::ColName), "Wiersz 901");
        EXPECT_FALSE(cursor.CzasMinal());
        EXPECT_FALSE(cursor.UstawWiersz(1000));
        EXPECT_FALSE(cursor.CzasMinal());
        EXPECT_TRUE(cursor.Tekst(SampleList::ColName).isEmpty());
    }
    // The data never arrives: the cursor gives up once 30 seconds have passed on the engine's clock.
    list().sleepInLoad = true;
    start();
    ASSERT_TRUE(complete());
    TORXWykLadWTle_RekDlaDrukEksp cursor(list());
    testStep = 5000;
    EXPECT_FALSE(cursor.UstawWiersz(700));
    testStep = 0;
    EXPECT_TRUE(cursor.CzasMinal());
    list().Zatrzymaj();
}

TEST_F(BackgroundListTest, TheNameCacheLoadsAKeyOnceAndIgnoresOldGenerations) {
    ShopNames names;
    names.Resetuj(nullptr, 3);
    names.Zglos(-1, 4, 3);
    names.Zglos(-7, 4, 3);
    names.Zglos(-1, 5, 2);
    names.Zglos(-1, -1, 3);
    EXPECT_EQ(names.LiczbaElementow(), 1);
    EXPECT_TRUE(names.PobierzTekstElementu(-1, 4, 0).isEmpty()) << "waiting to be loaded";
    TKMQuery query;
    db().PowiazQuery(query);
    names.WczytajBrakujace(query);
    EXPECT_EQ(names.queries.load(), 1);
    EXPECT_EQ(names.lastSql, "select Id, Nazwa from ProbkaSklep where Id in (\r\n 4)\r\n");
    EXPECT_EQ(names.PobierzTekstElementu(-1, 4, 0), "Sklep 4");
    EXPECT_EQ(names.LicznikWczytan(), 1);
    names.Resetuj(nullptr, 4);
    names.Zglos(-1, 6, 3);
    EXPECT_EQ(names.LiczbaElementow(), 0);
}

TEST_F(BackgroundListTest, ColumnFlagsAndSortRules) {
    using K = TORXWykLadWTle_Kolumna;
    TORXWykLadWTle_Ustawienia settings;
    settings.DodajKolumne("A", 1, K::Malejaco | K::Widoczna_ | K::Sumowana_ | 0x300, 1, 0, "A");
    settings.DodajKolumne("B", 2, K::NieSortowalna | K::FiltrTekstowy_ | K::WybranaWFiltrze_, 0, 10, "B");
    settings.DodajKolumne("C", 3, K::Techniczna_ | K::Sumowana_ | K::FiltrZakresu_, 0, 10, "C");
    settings.DodajKolumne("D", 4, K::FiltrTekstowy_ | K::FiltrZakresu_ | K::Widoczna_, 0, 10, "D");
    const auto* a = settings.ZnajdzKolumne(1);
    EXPECT_FALSE(a->DomyslnieRosnaco);
    EXPECT_TRUE(a->Sortowalna);
    EXPECT_TRUE(a->Sumowana);
    EXPECT_EQ(a->RodzajWartosci, 2);
    EXPECT_EQ(a->Szerokosc, 1);
    const auto* b = settings.ZnajdzKolumnePoNazwie("B");
    EXPECT_FALSE(b->Sortowalna);
    EXPECT_TRUE(b->WybranaWFiltrze);
    const auto* c = settings.ZnajdzKolumne(3);
    EXPECT_FALSE(c->Sortowalna || c->Sumowana || c->FiltrZakresu);
    EXPECT_FALSE(settings.ZnajdzKolumne(4)->FiltrZakresu);
    TMacSetOfIntegers ids;
    EXPECT_EQ(settings.PobierzKolumnySumowane(ids, true), 1);
    EXPECT_EQ(settings.PobierzKolumnySumowane(ids, false), 2);

    settings.UstawDomyslneSortowanie(1);
    EXPECT_FALSE(settings.CzySortowanieRosnace());
    settings.UstawSortowanie(2, true);
    EXPECT_EQ(settings.PobierzKolumneSortowania(), 1) << "not sortable: the sort stays";
    settings.UstawSortowaniePoNazwie("D", true);
    EXPECT_EQ(settings.PobierzNazweKolumnySortowania(), "D");
    settings.Sortowanie = 3;  // a technical column: the default one is used
    EXPECT_EQ(settings.PobierzKolumneSortowania(), 1);
    EXPECT_FALSE(settings.CzySortowanieRosnace());

    TORXWykLadWTle_DzialanieOkna action(nullptr);
    action.ZatwierdzanieDozwolone = true;
    action.DozwolonyBrak = false;
    action.DozwolonychWiele = false;
    EXPECT_FALSE(action.CzyMoznaZatwierdzic(0));
    EXPECT_TRUE(action.CzyMoznaZatwierdzic(1));
    EXPECT_FALSE(action.CzyMoznaZatwierdzic(2));
    EXPECT_EQ(TORXWykLadWTle_Abstrakcyjny::TekstIdentyfikatora(3, 7), "3/7");
    EXPECT_EQ(TORXWykLadWTle_Abstrakcyjny::TekstIdentyfikatora(-1, 7), "7");
    EXPECT_TRUE(TORXWykLadWTle_Abstrakcyjny::TekstIdentyfikatora(3, -1).isEmpty());
    int counter = 1;
    EXPECT_EQ(TORXWykLadWTle_Abstrakcyjny::KolumnaSortowaniaSql(counter, "D.Data"), ", D.Data as KolSort1");
    EXPECT_EQ(counter, 2);
}

}  // namespace
