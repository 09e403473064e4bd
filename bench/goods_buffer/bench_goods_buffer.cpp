// bench/goods_buffer/bench_goods_buffer.cpp
//
// The session's goods buffer over a database of many goods (bench/goods_buffer/run makes it): the full load,
// a refresh that finds nothing changed, one hold with five reads, and the resident memory each goods item
// takes. After the benchmarks it prints each measure against its goal.
//
//     bench_goods_buffer --database NAME [--only-full-load] [Google Benchmark options]
#include "platform/database/connection.h"
#include "platform/database/goods_buffer.h"

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

QString gDatabase;
double gBytesPerGoods = 0;
int gGoods = 0;

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

std::unique_ptr<TORXBazaDanych> Connect() {
    auto db = std::make_unique<TORXBazaDanych>(4, QStringLiteral("bench"), 0);
    db->PolaczBezOkna(gDatabase, {}, true);
    return db;
}

void BM_FullLoad(benchmark::State& state) {
    auto db = Connect();
    for (auto _ : state) {
        state.PauseTiming();
        auto buffer = std::make_unique<TORXBuforTowarow>(*db);
        const long before = ResidentBytes();
        state.ResumeTiming();
        buffer->WczytajZmiany({}, nullptr);
        state.PauseTiming();
        gGoods = buffer->IleJestTowarow();
        // Later iterations reuse the memory the earlier ones freed: the first one shows what the goods take.
        gBytesPerGoods = std::max(gBytesPerGoods, static_cast<double>(ResidentBytes() - before) / std::max(1, gGoods));
        buffer.reset();
        state.ResumeTiming();
    }
    state.counters["goods"] = gGoods;
    state.counters["bytes_per_goods"] = gBytesPerGoods;
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

struct Loaded {
    std::unique_ptr<TORXBazaDanych> db;
    std::unique_ptr<TORXBuforTowarow> buffer;
};
Loaded& LoadedBuffer() {
    static Loaded loaded = [] {
        Loaded l;
        l.db = Connect();
        l.buffer = std::make_unique<TORXBuforTowarow>(*l.db);
        l.buffer->WczytajZmiany({}, nullptr);
        return l;
    }();
    return loaded;
}

void BM_EmptyRefresh(benchmark::State& state) {
    TORXBuforTowarow& buffer = *LoadedBuffer().buffer;
    for (auto _ : state) buffer.WczytajZmiany({}, nullptr);
}
BENCHMARK(BM_EmptyRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LockWithFiveReads(benchmark::State& state) {
    TORXBuforTowarow& buffer = *LoadedBuffer().buffer;
    const int goods = std::max(1, buffer.IleJestTowarow());
    int id = 0;
    for (auto _ : state) {
        id = id % goods + 1;
        TORXBlokadaTowaru hold(buffer, id);
        benchmark::DoNotOptimize(buffer.FieldByName(QStringLiteral("CenaDet")).GetAsExtended());
        benchmark::DoNotOptimize(buffer.FieldByName(QStringLiteral("Nazwa")).GetAsString());
        benchmark::DoNotOptimize(buffer.FieldByName(QStringLiteral("TypTowaru")).GetAsInteger());
        benchmark::DoNotOptimize(buffer.FieldByName(QStringLiteral("Producent")).GetAsInteger());
        benchmark::DoNotOptimize(buffer.FieldByName(QStringLiteral("Aktywny")).GetAsInteger());
    }
}
BENCHMARK(BM_LockWithFiveReads)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps the console report and remembers each benchmark's time per iteration in milliseconds.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            ms[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
    }
};

void PrintGoal(const char* what, double value, double goal, const char* unit) {
    std::printf("%-28s %12.3f %s (goal under %g %s) %s\n", what, value, unit, goal, unit,
                value < goal ? "PASS" : "FAIL");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> rest{argv[0]};
    bool onlyFullLoad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--database" && i + 1 < argc) {
            gDatabase = QString::fromUtf8(argv[++i]);
        } else if (arg == "--only-full-load") {
            onlyFullLoad = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (gDatabase.isEmpty()) {
        std::fprintf(stderr, "usage: bench_goods_buffer --database NAME [--only-full-load]\n");
        return 2;
    }
    std::string filter = "--benchmark_filter=BM_FullLoad";
    if (onlyFullLoad) rest.push_back(filter.data());
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    GoalReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_goods_buffer: %s\n", e.what());
        return 1;
    }
    std::printf("\n%d goods\n", gGoods);
    if (onlyFullLoad) {
        std::printf("%-28s %12.3f ms (for the record)\n", "full load", reporter.ms["BM_FullLoad"]);
    } else {
        PrintGoal("full load", reporter.ms["BM_FullLoad"], 5000, "ms");
        PrintGoal("empty refresh", reporter.ms["BM_EmptyRefresh"], 50, "ms");
        PrintGoal("hold with five reads", reporter.ms["BM_LockWithFiveReads"] * 1000.0, 2, "us");
    }
    std::printf("%-28s %12.0f bytes\n", "resident memory per goods", gBytesPerGoods);
    benchmark::Shutdown();
    return 0;
}
