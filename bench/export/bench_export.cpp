// bench/export/bench_export.cpp
//
// Builds the daily data file of one store-day with the service's writer and reports how long the build took and
// how much memory the process needed at its peak. It also writes the statements the build ran, so that the run
// script can time the server delivering the same rows on its own.
//
//     bench_export --database NAME --day YYYY-MM-DD --dir FOLDER [--statements FILE]
//
// Prints key=value lines on standard output; the build's phases go to standard error.
#include "exporters/service_engine/daily_file.h"
#include "exporters/service_engine/daily_file_queries.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_time.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A "VmXXX:  1234 kB" line of /proc/self/status, in kB; -1 when missing.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

// The processor time of this process so far, user and system.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The peak resident memory in kB, where /proc is not there.
long MaxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr, "usage: bench_export --database NAME --day YYYY-MM-DD --dir FOLDER [--statements FILE]\n");
    std::exit(2);
}

struct Options {
    QString database;
    QDate day;
    QString dir;
    QString statements;
};

Options ParseOptions(const QStringList& args) {
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString& name = args[i];
        if (i + 1 >= args.size())
            Usage();
        const QString value = args[++i];
        if (name == QLatin1String("--database"))
            options.database = value;
        else if (name == QLatin1String("--day"))
            options.day = QDate::fromString(value, Qt::ISODate);
        else if (name == QLatin1String("--dir"))
            options.dir = value;
        else if (name == QLatin1String("--statements"))
            options.statements = value;
        else
            Usage();
    }
    if (options.database.isEmpty() || !options.day.isValid() || options.dir.isEmpty())
        Usage();
    return options;
}

// The statements of a build of `day`, as the store's writer runs them (every consent given, no warehouse), one
// "name<TAB>statement" line each.
void WriteStatements(const QString& path, const TORXSqlDialect& sql, TDateTime day) {
    const TStoreDailyFileQueries queries;
    std::vector<std::pair<QString, QString>> statements = {
        {QStringLiteral("Sales"), queries.Sales(sql, day)},
        {QStringLiteral("Purchases"), queries.Purchases(sql, day)},
        {QStringLiteral("Goods"), queries.Goods(sql)},
        {QStringLiteral("Stock"), queries.Stock(sql)},
        {QStringLiteral("GoodsOfDay"), queries.GoodsOfDay(sql, day)},
    };
    statements.emplace_back(QStringLiteral("Plu"), queries.Plu(sql));
    const auto biz = queries.Biz(sql, day);
    for (int step = 0; step < kDailyFileBizSteps; ++step)
        statements.emplace_back(QStringLiteral("Biz%1").arg(step), biz[step]);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "bench_export: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QTextStream out(&file);
    for (const auto& [name, text] : statements) {
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out << name << '\t' << line << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(QCoreApplication::arguments());
    const TDateTime day = DateTimeFromQDate(options.day);

    try {
        TORXBazaDanych db(4, QStringLiteral("bench"), 0);
        db.PolaczBezOkna(options.database, QString::fromLocal8Bit(qgetenv("PGUSER")), true);

        TDailyFileWriter writer(db, [](const QString& line) { std::fprintf(stderr, "log: %s\n", qPrintable(line)); });
        const Clock::time_point start = Clock::now();
        double last = 0;
        QString phase = QStringLiteral("start");
        writer.SetProgress([&](int, const QString& text) {
            if (text.isNull())
                return;
            const double now = SecondsSince(start);
            std::fprintf(stderr, "phase %-50s %8.3f s  %7.1f MB\n", qPrintable(phase), now - last,
                         StatusKb("VmRSS") / 1024.0);
            last = now;
            phase = text;
        });

        TDailyFileSettings settings;
        settings.EksportDir = options.dir;
        settings.KodSklepu = QStringLiteral("BENCH01");
        settings.Zgody.fill(1);
        settings.Wersja = QStringLiteral("bench");

        const long rssBefore = StatusKb("VmRSS");
        const double cpuBefore = CpuSeconds();
        const TDailyFileResult result = writer.Build(day, day + 1, settings);
        const double seconds = SecondsSince(start);
        const double cpu = CpuSeconds() - cpuBefore;
        std::fprintf(stderr, "phase %-50s %8.3f s  %7.1f MB\n", qPrintable(phase), seconds - last,
                     StatusKb("VmRSS") / 1024.0);
        if (!result.Ok) {
            std::fprintf(stderr, "bench_export: the build failed\n%s\n", qPrintable(db.KontekstDump()));
            return 1;
        }

        const long hwm = StatusKb("VmHWM");
        const TDailyFileCounts& counts = writer.GetCounts();
        std::printf("file=%s\n", qPrintable(result.Path));
        std::printf("file_bytes=%lld\n", static_cast<long long>(QFileInfo(result.Path).size()));
        std::printf("lines_tow=%d\nlines_spr=%d\nlines_zak=%d\nlines_mag=%d\n", counts.Tow, counts.Spr, counts.Zak,
                    counts.Mag);
        std::printf("exporter_seconds=%.3f\n", seconds);
        std::printf("exporter_cpu_seconds=%.3f\n", cpu);
        std::printf("rss_before_build_mb=%.1f\n", rssBefore / 1024.0);
        std::printf("peak_rss_mb=%.1f\n", (hwm > 0 ? hwm : MaxRssKb()) / 1024.0);

        if (!options.statements.isEmpty())
            WriteStatements(options.statements, db.Sql(), day);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_export: %s\n", error.what());
        return 1;
    }
    return 0;
}
