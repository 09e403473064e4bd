// exporters/service_engine/tests/service_module_test.cpp
#include "exporters/service_engine/service_module.h"

#include "exporters/service_engine/tests/worker_fakes.h"
#include "platform/foundation/code_page.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// --- the command line --------------------------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    const char* commandLine;      // the text after the program's name
    QStringList items;            // the same, item by item
    const char* database;
    const char* user;
    int delay;
};

class ServiceParameters : public testing::TestWithParam<ParseCase> {};

TEST_P(ServiceParameters, GiveDatabaseUserDelayAndServiceName) {
    const ParseCase& c = GetParam();
    TKolvanSrv service;
    service.ParseServiceParameters(QString::fromUtf8(c.commandLine), c.items);
    EXPECT_EQ(service.GetDatabaseName(), QString::fromUtf8(c.database));
    EXPECT_EQ(service.GetUserName(), QString::fromUtf8(c.user));
    EXPECT_EQ(service.GetStartDelay(), c.delay);
    EXPECT_EQ(service.Name, "KolvanSrv_" + QString::fromUtf8(c.database));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ServiceParameters,
    testing::Values(
        ParseCase{"DashedItems", "-BAZA=Sklep1 -IDENT=Admin -PIERWSZE_POLACZENIE_PO_N_s=120 -srv",
                  {"-BAZA=Sklep1", "-IDENT=Admin", "-PIERWSZE_POLACZENIE_PO_N_s=120", "-srv"}, "Sklep1", "Admin", 120},
        ParseCase{"LowerCasePrefixKeepsTheValuesCase", "baza=Sklep1 ident=kasjer",
                  {"baza=Sklep1", "ident=kasjer"}, "Sklep1", "kasjer", 30},
        ParseCase{"DelayThatIsNoNumberIsThirty", "-BAZA=S -PIERWSZE_POLACZENIE_PO_N_s=dwie",
                  {"-BAZA=S", "-PIERWSZE_POLACZENIE_PO_N_s=dwie"}, "S", "", 30},
        ParseCase{"LaterItemWins", "BAZA=A -BAZA=B", {"BAZA=A", "-BAZA=B"}, "B", "", 30},
        ParseCase{"ValuesAreTrimmed", "", {"  -BAZA=  Sklep 1 \t"}, "Sklep 1", "", 30},
        ParseCase{"PackedBlockWinsOverItems", "-srv -cpar \"Baza=Sklep1; Id=Admin\" -BAZA=Inna",
                  {"-srv", "-cpar", "Baza=Sklep1; Id=Admin", "-BAZA=Inna"}, "Sklep1", "Admin", 30},
        ParseCase{"PackedKeyCountsOnlyAfterASemicolon", "-cpar \"XBaza=A;Baza=B;Id=C\"",
                  {"-cpar", "XBaza=A;Baza=B;Id=C"}, "B", "C", 30},
        ParseCase{"PackedBlockWithAnEmptyDatabaseFallsBackToItems", "-cpar \"Baza=;Id=C\" -BAZA=Z -IDENT=U",
                  {"-cpar", "Baza=;Id=C", "-BAZA=Z", "-IDENT=U"}, "Z", "U", 30},
        ParseCase{"NoDatabase", "-srv", {"-srv"}, "", "", 30}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(ServiceParameters, PackedBlockNeedsItsQuotesAndBothNames) {
    QString database, user;
    EXPECT_TRUE(TKolvanSrv::FindPackedParameters("-CPAR   \"Baza=S;Id=U\"", database, user));
    EXPECT_EQ(database, "S");
    EXPECT_EQ(user, "U");
    EXPECT_FALSE(TKolvanSrv::FindPackedParameters("-cpar Baza=S;Id=U", database, user));
    EXPECT_FALSE(TKolvanSrv::FindPackedParameters("-cpar \"Baza=S;Id=U", database, user));
    EXPECT_FALSE(TKolvanSrv::FindPackedParameters("-cpar \"Baza=S\"", database, user));
    EXPECT_FALSE(TKolvanSrv::FindPackedParameters("", database, user));
}

// --- start, stop and the log ---------------------------------------------------------------------------------------

// The texts of the log's lines, without their date and time.
QStringList LogTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    for (const QString& line : FromCp1250(file.readAll()).split("\r\n", Qt::SkipEmptyParts))
        texts << line.section('|', 2);
    return texts;
}

const QString kDashes(64, '-');

TEST(KolvanService, StartsTheWorkerAndStopsIt) {
    QTemporaryDir dir;
    ManualClock clock(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    clock.BlockUntilStop = true;  // the worker sleeps through its start delay until the stop
    TKolvanSrv service(clock);
    service.LogPath = dir.filePath("KOLVAN_Srv.log");
    service.LockFolder = dir.path();
    service.ParseServiceParameters("", {"-BAZA=Sklep1", "-IDENT=Admin", "-PIERWSZE_POLACZENIE_PO_N_s=5"});

    bool started = false;
    service.ServiceStart(service, started);
    EXPECT_TRUE(started);
    bool stopped = false;
    service.ServiceStop(service, stopped);
    EXPECT_TRUE(stopped);
    service.WriteServiceLog("po zatrzymaniu", 0);  // the log is closed

    EXPECT_EQ(LogTexts(service.LogPath),
              (QStringList{kDashes, "Rozpoczęto pracę usługi", "Zakończono inicjację wątku eksportu",
                           "Wątek powinien już działać", "Czekam na zamknięcie wątku głównego",
                           "Zakończono działanie usługi"}));
}

TEST(KolvanService, WithoutADatabaseNameRefusesToStart) {
    QTemporaryDir dir;
    TKolvanSrv service;
    service.LogPath = dir.filePath("KOLVAN_Srv.log");
    service.LockFolder = dir.path();
    service.ParseServiceParameters("-srv", {"-srv"});
    TMServiceApplication host;
    EXPECT_EQ(host.Run(service), kServiceExitStartRefused);
    EXPECT_EQ(LogTexts(service.LogPath),
              (QStringList{kDashes, "Rozpoczęto pracę usługi",
                           "Brak danych bazy do której należy się połączyć. Proszę uruchomić KOLVAN.exe i dokonać "
                           "odpowiedniej konfiguracji",
                           "Zakończono inicjację wątku eksportu", "Problem z inicjacją usługi"}));
}

TEST(KolvanService, LogThatCannotBeOpenedRefusesTheStart) {
    QTemporaryDir dir;
    TKolvanSrv service;
    service.LogPath = dir.filePath("brak/KOLVAN_Srv.log");
    service.LockFolder = dir.path();
    service.ParseServiceParameters("", {"-BAZA=Sklep1"});
    bool started = true;
    service.ServiceStart(service, started);
    EXPECT_FALSE(started);
}

TEST(KolvanService, WorkerThatEndsByItselfStopsTheServiceWithAFailureStatus) {
    QTemporaryDir dir;
    ManualClock clock(QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    FakeStore store(clock);
    store.Configure([&](TKonfiguracja& config) { config.DataOstEksp = store.DayAt(-2); });
    store.FailSave = true;  // the database goes away while the day is recorded

    TKolvanSrv service(clock);
    service.LogPath = dir.filePath("KOLVAN_Srv.log");
    service.LockFolder = dir.path();
    service.ParseServiceParameters("", {"-BAZA=Sklep", "-IDENT=Admin", "-PIERWSZE_POLACZENIE_PO_N_s=0"});
    service.OnWorkerCreated = [&](TKolvanServiceThread& worker) {
        store.Attach(worker);  // its seams; the service gives its own log right after
    };
    TMServiceApplication host;
    EXPECT_EQ(host.Run(service), kServiceExitEndedByItself);

    const QStringList texts = LogTexts(service.LogPath);
    EXPECT_TRUE(texts.contains("Połączono się z bazą Sklep"));
    EXPECT_TRUE(texts.contains("Wątek eksportu zakończył pracę z powodu błędu: połączenie z bazą zostało zerwane"));
    EXPECT_EQ(texts.back(), "Zakończono działanie usługi");
}

}  // namespace
