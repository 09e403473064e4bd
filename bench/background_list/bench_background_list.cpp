// bench/background_list/bench_background_list.cpp
//
// Opens the sample background list over a table of 1,000,000 rows as a window would, ticking it while it
// loads, and reports the time from the request to the first page of rows on screen and the longest stretch
// the user-interface thread spent inside the list's calls while the index loaded.
//
//     bench_background_list --database NAME
//
// Prints key=value lines on standard output.
#include "library/base/modules/context.h"
#include "library/lists/tests/sample_list.h"
#include "platform/database/connection.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The session the list needs: the connection, and no parameters.
class BenchContext : public TORXKontekst {
public:
    explicit BenchContext(TORXBazaDanych* db) : db_(db) {}
    TORXBazaDanych* GetBazaDanych() const override { return db_; }
    TMCfgParam* PobierzParametr(int, bool) override { return nullptr; }

private:
    TORXBazaDanych* db_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString database;
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromUtf8(argv[i]) == "--database") database = QString::fromUtf8(argv[i + 1]);
    if (database.isEmpty()) {
        std::fprintf(stderr, "usage: bench_background_list --database NAME\n");
        return 2;
    }
    try {
        TORXBazaDanych db(4, "bench", 0);
        db.PolaczBezOkna(database, {}, true);
        BenchContext context(&db);
        auto list = TORXWykLadWTle_Abstrakcyjny::Utworz<SampleList>(&context);
        list->summaries = true;

        int current = 0;
        int top = 0;
        int rowCount = 0;
        const int visible = 40;
        bool summariesChanged = false;
        bool repaint = false;
        double longestMs = 0;
        double firstPageMs = -1;

        const auto start = Clock::now();
        auto call = Clock::now();
        list->Uruchom(current, top, visible, rowCount);
        const double firstStartMs = MsSince(call);
        longestMs = std::max(longestMs, firstStartMs);
        while (!list->IndeksKompletny || firstPageMs < 0) {
            QThread::msleep(5);  // a window ticks every 100 ms; a shorter tick measures the first page finer
            call = Clock::now();
            list->Synchronizuj(current, top, visible, summariesChanged, repaint, rowCount);
            const QString firstCell = list->PobierzTekstKomorkiWiersza(0, SampleList::ColName);
            longestMs = std::max(longestMs, MsSince(call));
            if (firstPageMs < 0 && !firstCell.isEmpty()) firstPageMs = MsSince(start);
            if (MsSince(start) > 600000) throw EMException("The list did not load in 10 minutes");
        }
        const double indexMs = MsSince(start);
        // A second request on the same list: the workers' connections are made already.
        call = Clock::now();
        list->Uruchom(current, top, visible, rowCount);
        const double againMs = MsSince(call);
        double longestTickMs = 0;
        while (!list->IndeksKompletny) {
            QThread::msleep(5);
            call = Clock::now();
            list->Synchronizuj(current, top, visible, summariesChanged, repaint, rowCount);
            list->PobierzTekstKomorkiWiersza(0, SampleList::ColName);
            longestTickMs = std::max(longestTickMs, MsSince(call));
        }
        std::printf("rows=%d\n", rowCount);
        std::printf("first_page_ms=%.1f\n", firstPageMs);
        std::printf("index_complete_ms=%.1f\n", indexMs);
        std::printf("longest_ui_block_ms=%.1f\n", longestMs);
        std::printf("first_request_call_ms=%.1f\n", firstStartMs);
        std::printf("second_request_call_ms=%.1f\n", againMs);
        std::printf("second_load_longest_tick_ms=%.1f\n", longestTickMs);
        list->Zatrzymaj();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_background_list: %s\n", e.what());
        return 1;
    }
    return 0;
}
