// exporters/service_engine/tests/worker_fakes.h
#pragma once

// A clock that moves only when the worker sleeps, and a store whose database, data file writer and FTP server are
// in memory and on a temporary folder: enough to drive the export worker's schedule through days in milliseconds.

#include "exporters/service_engine/clock.h"
#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/export_worker.h"
#include "exporters/service_engine/request_file.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/date_tools.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

// Time in milliseconds since the date-time epoch, moved forward by every sleep.
class ManualClock : public TServiceClock {
public:
    explicit ManualClock(const QDateTime& start) { Set(start); }

    void Set(const QDateTime& at) {
        const TDateTimeParts p = SplitDateTime(DateTimeFromQDateTime(at));
        ms_ = p.day * 86400000LL + p.msec;
    }
    TDateTime Now() override { return JoinDateTime(ms_ / 86400000LL, ms_ % 86400000LL); }
    QDateTime NowQt() { return QDateTimeFromDateTime(Now()); }
    TDateTime Today() { return TdtTools::Date(Now()); }

    void Sleep(std::chrono::milliseconds duration, TStopRequest& stop) override {
        if (BlockUntilStop) {
            while (!stop.WaitFor(std::chrono::milliseconds(100))) {
            }
            return;
        }
        if (stop.IsRequested())
            return;
        ms_ += duration.count();
        {
            std::lock_guard lock(mutex_);
            Sleeps.push_back(duration);
        }
        if (OnSleep)
            OnSleep(duration);
    }

    // Runs after each sleep, with the new time already set.
    std::function<void(std::chrono::milliseconds)> OnSleep;
    // Sleeps wait for the stop request instead (a worker on its own thread that must not race ahead).
    std::atomic<bool> BlockUntilStop{false};
    std::vector<std::chrono::milliseconds> Sleeps;

private:
    std::atomic<qint64> ms_{0};
    std::mutex mutex_;
};

// One file the fake writer built.
struct BuiltFile {
    QString Path;
    TDateTime Day = 0;
    int MagId = -1;
    QString Code;
    QDateTime At;  // the clock when it was opened
};

// The store behind the fake session: its stored configuration (the rows of Konfig), warehouses, export folder,
// the files built and the sends made.
struct FakeStore {
    explicit FakeStore(ManualClock& clock) : Clock(clock), BaseToday(clock.Today()) {
        Warehouses = {{1, "Sklep"}};
        TKonfiguracja config = NewConfig();
        config.EksportDir = Folder.path();
        config.KodDVL = "1234";
        config.Godz = 20;
        config.Min = 0;
        config.ZapisKonfig = 1;
        config.KonfigFTP.Server = "ftp.dvl.example";
        BuildConfigLines(config, Stored);
    }

    TKonfiguracja NewConfig() {
        return TKonfiguracja([this] { return Warehouses; }, Folder.path());
    }
    // Changes the stored configuration as the window would.
    void Configure(const std::function<void(TKonfiguracja&)>& change) {
        TKonfiguracja config = NewConfig();
        ApplyConfigLines(config, Stored);
        change(config);
        BuildConfigLines(config, Stored);
    }
    TKonfiguracja StoredConfig() {
        TKonfiguracja config = NewConfig();
        ApplyConfigLines(config, Stored);
        return config;
    }
    // Days as offsets from the day the store was made.
    int Offset(TDateTime day) { return static_cast<int>(day - BaseToday); }
    int DayAt(int offset) { return static_cast<int>(BaseToday) + offset; }

    void WriteRequestFile(const QString& code, const QList<QByteArray>& lines) {
        RewriteRequestFile(QDir(Folder.path()).filePath(code + "_braki.dvl"), lines);
    }
    QList<QByteArray> RequestLines(const QString& code) {
        const QString path = QDir(Folder.path()).filePath(code + "_braki.dvl");
        return QFile::exists(path) ? ReadRequestLines(path) : QList<QByteArray>{};
    }

    // Gives the worker this store.
    void Attach(TKolvanServiceThread& worker);

    ManualClock& Clock;
    TDateTime BaseToday;
    QTemporaryDir Folder;
    QStringList Stored;
    std::vector<TWarehouseEntry> Warehouses;
    TKolvanServiceThread* Worker = nullptr;
    int ConnectFailures = 0;           // connecting raises this many more times
    int OpenAttempts = 0;
    int Connects = 0;
    bool FailBuild = false;
    bool FailSave = false;             // the database is lost when the configuration is saved
    std::function<bool(const QString& path)> SendOk = [](const QString&) { return true; };
    std::function<void(const QString& path)> OnSend;  // runs before each send is answered
    std::vector<BuiltFile> Built;
    QStringList Sent;                  // every send attempt
    QStringList Log;
    std::mutex LogMutex;
    std::function<void(const QString& line)> OnLog;  // runs after each log line

    bool Logged(const QString& text) {
        std::lock_guard lock(LogMutex);
        return Log.contains(text);
    }
};

class FakeSession : public TExportSession {
public:
    FakeSession(FakeStore& store, std::function<TDateTime()> clock)
        : store_(store), clock_(std::move(clock)), config_(store.NewConfig()) {
        ApplyConfigLines(config_, store.Stored);
    }
    TKonfiguracja& Konfiguracja() override { return config_; }
    std::vector<TWarehouseEntry> ExportStores() override { return config_.GetExportStores(); }
    void SaveConfig() override {
        if (store_.FailSave)
            throw std::runtime_error("połączenie z bazą zostało zerwane");
        BuildConfigLines(config_, store_.Stored);
    }
    bool OpenExportFile(TDateTime day, const TDailyFileSettings& settings) override {
        // A worker that keeps exporting without end is a fault of the schedule: stop it.
        if (++store_.OpenAttempts > 5000 && store_.Worker)
            store_.Worker->Terminate();
        if (!QFileInfo(settings.EksportDir).isDir())
            return false;
        const QDateTime now = QDateTimeFromDateTime(clock_());
        const QDate d = QDateFromDateTime(day);
        QString name = QString("PSHD_%1_HD0001_%2_%3").arg(settings.KodSklepu, d.toString("yyyyMMdd"),
                                                           now.toString("HHmmss"));
        if (settings.MagId >= 0)
            name += QString("_Mag%1").arg(settings.MagId);
        path_ = QDir(settings.EksportDir).filePath(name + ".DAT");
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        store_.Built.push_back({path_, day, settings.MagId, settings.KodSklepu, now});
        return true;
    }
    QString GetFilePath() const override { return path_; }
    bool BuildExportFile(TDateTime) override {
        if (store_.FailBuild) {
            QFile::remove(path_);
            return false;
        }
        QFile file(path_);
        return file.open(QIODevice::WriteOnly) && file.write("INFO_N|\r\n") > 0;
    }

private:
    FakeStore& store_;
    std::function<TDateTime()> clock_;
    TKonfiguracja config_;
    QString path_;
};

inline void FakeStore::Attach(TKolvanServiceThread& worker) {
    worker.Connect = [this](const TExportConnection& connection) -> std::unique_ptr<TExportSession> {
        ++Connects;
        if (ConnectFailures > 0) {
            --ConnectFailures;
            throw std::runtime_error("could not connect to server: Connection refused");
        }
        return std::make_unique<FakeSession>(*this, connection.Clock);
    };
    worker.Send = [this](TFtpProgressSink*, const QString& path, TFtpResult& result, TKonfigFTP settings,
                         const TFtpLog&) {
        Sent << path;
        if (OnSend)
            OnSend(path);
        result.ResultCode = SendOk(path) ? kFtpDone : kFtpFailed;
        return result.ResultCode == kFtpDone;
    };
    worker.ConfigFilePath = QDir(Folder.path()).filePath("kolvan.cfg");
    Worker = &worker;
    worker.InitExportThread("Sklep", "Admin",
                            [this](const QString& text, int) {
                                {
                                    std::lock_guard lock(LogMutex);
                                    Log << text;
                                }
                                if (OnLog)
                                    OnLog(text);
                            },
                            nullptr, 0);
}
