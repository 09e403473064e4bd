// exporters/service_engine/export_worker.cpp
#include "exporters/service_engine/export_worker.h"

#include "exporters/service_engine/configuration_storage.h"
#include "exporters/service_engine/day_decision.h"
#include "exporters/service_engine/request_file.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/date_tools.h"
#include "platform/system/exe_version.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace {

constexpr qint64 kMsPerMinute = 60 * 1000;
constexpr qint64 kMsPerDay = 24 * 60 * kMsPerMinute;

QString ErrorText(const std::exception& error) { return EscapeForLog(QString::fromUtf8(error.what()), 1000); }

// A path from the configuration or the server, as the log shows it.
QString Shown(const QString& path) { return EscapeForLog(path, 1000); }

// Raised inside a cycle when the database connection went away under it: the cycle ends as a connection failure.
struct TConnectionLost {};

}  // namespace

TDataFileName ParseDataFileName(const QString& path) {
    static const QRegularExpression pattern(
        QStringLiteral("^PSHD_(.*)_HD0001_(\\d{4,})(\\d{2})(\\d{2})_\\d{6}(?:_Mag(\\d+))?\\.DAT$"));
    TDataFileName result;
    const QRegularExpressionMatch match = pattern.match(QFileInfo(path).fileName());
    if (!match.hasMatch())
        return result;
    const QDate date(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    if (!date.isValid())
        return result;
    result.Ok = true;
    result.StoreCode = match.captured(1);
    result.Day = DateTimeFromQDate(date);
    result.MagId = match.captured(5).isEmpty() ? -1 : match.captured(5).toInt();
    return result;
}

// --- life of the thread ------------------------------------------------------------------------------------------

TKolvanServiceThread::TKolvanServiceThread(TServiceClock& clock) : clock_(clock) {
    Connect = ConnectExportSession;
    Send = [](TFtpProgressSink* progress, const QString& path, TFtpResult& result, TKonfigFTP settings,
              const TFtpLog& log) { return FtpSendFile(progress, path, result, std::move(settings), log); };
    ConfigFilePath = ::ConfigFilePath(ProgramFilePath());
    thread_.OnProcedure = [this](TMThread&) {
        try {
            Execute();
        } catch (const std::exception& error) {
            Log(QStringLiteral("Wątek eksportu zakończył pracę z powodu błędu: ") + ErrorText(error));
        }
        if (OnTerminate)
            OnTerminate();
    };
}

TKolvanServiceThread::~TKolvanServiceThread() {
    Terminate();
    WaitFor();
}

bool TKolvanServiceThread::InitExportThread(const QString& database, const QString& user, TLogEvent log,
                                            const TMExeVersion* version, int startDelaySeconds) {
    database_ = database;
    user_ = user;
    log_ = std::move(log);
    version_ = version;
    startDelay_ = startDelaySeconds;
    if (database_.isEmpty()) {
        Log(QStringLiteral("Brak danych bazy do której należy się połączyć. Proszę uruchomić KOLVAN.exe i dokonać "
                           "odpowiedniej konfiguracji"));
        return false;
    }
    return true;
}

void TKolvanServiceThread::Start() {
    stop_.Reset();
    thread_.SetAlive(true);
}

void TKolvanServiceThread::Terminate() {
    stop_.Request();
    thread_.SetAlive(false);
}

void TKolvanServiceThread::WaitFor() { thread_.WaitFor(); }

QStringList TKolvanServiceThread::GetFailedDataFiles() const {
    std::lock_guard lock(failedMutex_);
    QStringList paths;
    for (const TFailedFile& file : failedData_)
        paths << file.Path;
    return paths;
}

QStringList TKolvanServiceThread::GetFailedRequestFiles() const {
    std::lock_guard lock(failedMutex_);
    QStringList paths;
    for (const TFailedFile& file : failedRequests_)
        paths << file.Path;
    return paths;
}

void TKolvanServiceThread::Log(const QString& text) {
    if (log_)
        log_(text, 0);
}

void TKolvanServiceThread::SleepSeconds(int seconds) {
    if (seconds > 0 && !GetTerminated())
        clock_.Sleep(std::chrono::seconds(seconds), stop_);
}

// --- the daily cycle ---------------------------------------------------------------------------------------------

void TKolvanServiceThread::Execute() {
    // Whatever ends the cycle, the connection and what lives on it go on this thread.
    struct TDisconnect {
        TKolvanServiceThread& worker;
        ~TDisconnect() { worker.DisconnectDatabase(); }
    } disconnect{*this};

    SleepSeconds(startDelay_);
    while (!GetTerminated()) {
        CleanFailedFiles();
        while (!GetTerminated() && !ConnectDatabase())
            SleepSeconds(kConnectRetrySeconds);
        if (GetTerminated())
            return;
        if (OnConnected && !OnConnected(session_->Konfiguracja()))
            return;

        blocked_.clear();
        requestFailuresLogged_.clear();
        RunExports();
        const int hour = session_ ? session_->Konfiguracja().Godz : 24;
        const int minute = session_ ? session_->Konfiguracja().Min : 0;
        const bool settingsRefused = session_ && session_->Konfiguracja().SettingsRefused;
        DisconnectDatabase();
        if (GetTerminated())
            return;
        if (connectionLost_) {
            Log(QStringLiteral("Utracono połączenie z bazą %1; ponowne połączenie za %2 s")
                    .arg(database_)
                    .arg(kConnectRetrySeconds));
            SleepSeconds(kConnectRetrySeconds);
            continue;
        }
        DailyWait(hour, minute, settingsRefused);
    }
}

void TKolvanServiceThread::RemoveUnsentFiles() {
    // A file of a day after the recorded one was built but never went out (the process ended before it was
    // sent, or before the day was recorded): the day is exported again, so the file goes. So do the files a
    // build left under their temporary name.
    const TKonfiguracja& config = session_->Konfiguracja();
    QStringList names = QDir(config.EksportDir).entryList({QStringLiteral("PSHD_*")}, QDir::Files | QDir::Hidden);
    for (const TStore& store : Stores()) {
        SelectStoreParameters(store.MagId);
        if (!StoreCodeProblem(storeCode_, store.MagId).isEmpty() || !config.CanRunStore(store.MagId))
            continue;
        const int last = LastExportedDay(store.MagId);
        const int magId = PerStore() ? store.MagId : -1;
        for (const QString& name : names) {
            const bool temporary = name.endsWith(QLatin1String(kBuildSuffix));
            const TDataFileName file =
                ParseDataFileName(temporary ? name.chopped(int(qstrlen(kBuildSuffix))) : name);
            if (!file.Ok || file.StoreCode != storeCode_ || file.MagId != magId)
                continue;
            if (!temporary && file.Day <= last)
                continue;
            const QString path = QDir(config.EksportDir).filePath(name);
            if (QFile::remove(path))
                Log(QStringLiteral("Usunięto niewysłany plik %1 (jego dzień zostanie wyeksportowany ponownie)")
                        .arg(Shown(path)));
        }
    }
}

void TKolvanServiceThread::CleanFailedFiles() {
    const auto clean = [this](std::vector<TFailedFile>& files, const QString& heading) {
        if (files.empty())
            return;
        Log(heading);
        for (const TFailedFile& file : files) {
            QFile::remove(file.Path);
            Log(Shown(file.Path));
        }
        std::lock_guard lock(failedMutex_);
        files.clear();
    };
    clean(failedData_, QStringLiteral("Usuwanie plików, których nie udało się wysłać"));
    clean(failedRequests_, QStringLiteral("Usuwanie plików braków, których nie udało się wysłać"));
}

bool TKolvanServiceThread::ConnectDatabase() {
    DisconnectDatabase();
    TExportConnection connection;
    connection.Database = database_;
    connection.User = user_;
    connection.Version = version_ ? version_->GetFileVersion() : TMExeVersion::GetFileVersion();
    connection.ConfigFilePath = ConfigFilePath;
    connection.Log = [this](const QString& line) { Log(line); };
    connection.Clock = [this] { return clock_.Now(); };
    try {
        session_ = Connect(connection);
        if (!session_)
            return false;
        TKonfiguracja& config = session_->Konfiguracja();
        config.NazwaBazy = database_;
        config.NazwaUzytkownika = user_;
        SelectStoreParameters(config.GetGridStoreId());
    } catch (const std::exception& error) {
        session_.reset();
        Log(QStringLiteral("Wystąpił błąd podczas łączenia z bazą %1").arg(database_));
        Log(ErrorText(error));
        return false;
    }
    Log(QStringLiteral("Połączono się z bazą %1").arg(database_));
    const TKonfiguracja& config = session_->Konfiguracja();
    for (const QString& refused : config.RefusedValues)
        Log(QStringLiteral("Nieprawidłowa wartość w konfiguracji: %1").arg(refused));
    if (config.SettingsRefused)
        Log(QStringLiteral("Eksport wstrzymany do czasu poprawienia konfiguracji"));
    return true;
}

void TKolvanServiceThread::DisconnectDatabase() noexcept {
    if (!session_)
        return;
    try {
        session_.reset();
    } catch (const std::exception& error) {
        Log(ErrorText(error));
    }
    session_.reset();
    Log(QStringLiteral("Rozłączono się z bazą %1").arg(database_));
}

void TKolvanServiceThread::RunExports() {
    connectionLost_ = false;
    try {
        if (!unsentRemoved_) {
            RemoveUnsentFiles();
            unsentRemoved_ = true;
        }
        RunPasses();
    } catch (const TConnectionLost&) {
        connectionLost_ = true;
    } catch (const std::exception& error) {
        // An error of the database because its connection went away is a connection failure like any other: the
        // days not yet recorded are exported after the next connection.
        if (!session_ || !session_->ConnectionLost())
            throw;
        Log(ErrorText(error));
        connectionLost_ = true;
    }
    connectionLost_ = connectionLost_ || (session_ && !GetTerminated() && session_->ConnectionLost());
    // A day may have gone out without being recorded: its file is one of the unsent ones now.
    if (connectionLost_)
        unsentRemoved_ = false;
}

void TKolvanServiceThread::RunPasses() {
    for (;;) {
        // Passes over the stores until none has anything to export; each pass exports at most one day of each.
        do {
            if (GetTerminated())
                return;
        } while (Pass());
        Retries();
        if (GetTerminated() || !ReCheck())
            return;
    }
}

bool TKolvanServiceThread::Pass() {
    const bool perStore = PerStore();
    const std::vector<TStore> stores = Stores();
    if (perStore && stores.empty())
        Log(QStringLiteral("Brak magazynów wybranych do eksportu"));
    bool attempted = false;
    for (const TStore& store : stores) {
        if (GetTerminated())
            break;
        if (perStore) {
            Log(QString(44, QLatin1Char('-')));
            Log(QStringLiteral("Wybrany magazyn %1").arg(EscapeForLog(store.Name)));
        }
        if (!blocked_.count(store.MagId) && !CanRun(store))
            blocked_.insert(store.MagId);
        const TDateTime now = clock_.Now();
        const TDecision decision = blocked_.count(store.MagId) ? TDecision{} : Decide(store, now, true);
        switch (decision.Kind) {
        case TDecisionKind::Nothing:
            if (perStore)
                Log(QStringLiteral("Brak danych do wyeksportowania"));
            break;
        case TDecisionKind::Pending:
            // Its day waits among the failed files: the retries come first.
            break;
        case TDecisionKind::Due:
        case TDecisionKind::Request:
            attempted = true;
            ExportDay(store, decision, TdtTools::Date(now));
            break;
        }
    }
    return attempted;
}

bool TKolvanServiceThread::CanRun(const TStore& store) {
    SelectStoreParameters(store.MagId);
    const TKonfiguracja& config = session_->Konfiguracja();
    const int magId = PerStore() ? store.MagId : -1;
    if (!config.CanRunStore(magId)) {
        if (!config.SettingsRefused)
            Log(QStringLiteral("Nieprawidłowy dzień ostatniego eksportu w konfiguracji (%1): sklep nie będzie "
                               "eksportowany do czasu jego poprawienia")
                    .arg(magId < 0 ? QStringLiteral("ParDataOstEksp")
                                   : QStringLiteral("ParDataOstEkspMag#%1").arg(magId)));
        return false;
    }
    const QString problem = StoreCodeProblem(storeCode_, magId);
    if (!problem.isEmpty()) {
        Log(problem);
        return false;
    }
    return true;
}

bool TKolvanServiceThread::PerStore() { return session_ && session_->Konfiguracja().IndywMag == 1; }

std::vector<TKolvanServiceThread::TStore> TKolvanServiceThread::Stores() {
    std::vector<TStore> stores;
    if (!session_)
        return stores;
    if (!PerStore()) {
        stores.push_back({-1, QString()});
        return stores;
    }
    TKonfiguracja& config = session_->Konfiguracja();
    for (const TWarehouseEntry& entry : session_->ExportStores())
        stores.push_back({entry.Id, config.GetStoreName(entry.Id)});
    return stores;
}

void TKolvanServiceThread::SelectStoreParameters(int magId) {
    TKonfiguracja& config = session_->Konfiguracja();
    if (!PerStore()) {
        zgody_ = config.Zgody;
        storeCode_ = config.KodDVL;
        return;
    }
    const TParamEksportuWgMag* row = config.StoreRow(magId < 0 ? config.GetGridStoreId() : magId);
    if (row) {
        zgody_ = row->Zgody;
        storeCode_ = row->KodDVL;
    } else {
        zgody_ = config.Zgody;
        storeCode_ = config.KodDVL;
    }
}

int TKolvanServiceThread::LastExportedDay(int magId) { return session_->Konfiguracja().GetLastExportedDay(magId); }

void TKolvanServiceThread::RecordDay(int magId, TDateTime day) {
    session_->Konfiguracja().SetLastExportedDay(magId, static_cast<int>(TdtTools::Date(day)));
}

TKolvanServiceThread::TDecision TKolvanServiceThread::Decide(const TStore& store, TDateTime now, bool forExport) {
    if (store.MagId >= 0)
        session_->Konfiguracja().SetCurrentStore(store.MagId);
    SelectStoreParameters(store.MagId);

    const TKonfiguracja& config = session_->Konfiguracja();
    TDayDecisionStore input;
    input.LastExportedDay = LastExportedDay(store.MagId);
    input.Hour = config.Godz;
    input.Minute = config.Min;
    input.ExportDir = config.EksportDir;
    input.StoreCode = storeCode_;
    const TDayDecision day = DecideExportDay(input, now, [this](const QString& text) { Log(text); });

    TDecision decision;
    switch (day.Kind) {
    case TDayDecision::TKind::Nothing:
        return {};
    case TDayDecision::TKind::RequestUnreadable:
        blocked_.insert(store.MagId);
        return {};
    case TDayDecision::TKind::Due:
        decision.Kind = TDecisionKind::Due;
        break;
    case TDayDecision::TKind::Request:
        decision.Kind = TDecisionKind::Request;
        break;
    }
    decision.Day = day.Day;
    decision.RequestPath = day.RequestPath;
    decision.RequestLine = day.RequestLine;
    if (IsDatePending(decision.Day, store.MagId)) {
        decision.Kind = TDecisionKind::Pending;
    } else if (forExport && decision.Kind == TDecisionKind::Request) {
        Log(QStringLiteral("Rozpoczęto generowanie eksportu za %1 na podstawie pliku braków")
                .arg(EscapeBytesForLog(decision.RequestLine, 80)));
    }
    return decision;
}

bool TKolvanServiceThread::DropMissingDataRequest(const QString& requestPath, TDateTime day) {
    try {
        if (DropRequestDay(requestPath, day))
            Log(QStringLiteral("Wysłano brakuące dane i usunięto plik %1")
                    .arg(EscapeForLog(QFileInfo(requestPath).fileName())));
        return true;
    } catch (const std::exception&) {
        Log(QStringLiteral("Błąd otwarcia pliku ") + Shown(requestPath) +
            QStringLiteral("\nByć może plik jest używany przez inną aplikację."));
        return false;
    }
}

bool TKolvanServiceThread::IsDatePending(TDateTime day, int magId) const {
    std::lock_guard lock(failedMutex_);
    for (const auto* files : {&failedData_, &failedRequests_}) {
        for (const TFailedFile& file : *files) {
            const TDataFileName name = ParseDataFileName(file.Path);
            if (name.Ok && name.Day == TdtTools::Date(day) && name.MagId == magId && name.StoreCode == storeCode_)
                return true;
        }
    }
    return false;
}

void TKolvanServiceThread::ExportDay(const TStore& store, const TDecision& decision, TDateTime today) {
    TKonfiguracja& config = session_->Konfiguracja();
    const bool perStore = PerStore();
    TDailyFileSettings settings;
    settings.EksportDir = config.EksportDir;
    settings.KodSklepu = storeCode_;
    settings.Zgody = zgody_;
    settings.MagId = perStore ? store.MagId : -1;
    settings.Wersja = version_ ? version_->GetFileVersion() : TMExeVersion::GetFileVersion();

    // A day whose file cannot be made now would be due again at once: the store waits for the next cycle, or,
    // when the database went away, the cycle ends as a connection failure.
    if (!session_->OpenExportFile(decision.Day, settings)) {
        blocked_.insert(store.MagId);
        return;
    }
    const QString path = session_->GetFilePath();
    Log(QStringLiteral("Eksport do pliku %1").arg(Shown(path)));
    if (!session_->BuildExportFile(today)) {
        if (session_->ConnectionLost())
            throw TConnectionLost{};
        blocked_.insert(store.MagId);
        return;
    }
    Log(QStringLiteral("Przygotowanie pliku %1 do wysłania").arg(Shown(path)));
    const bool request = decision.Kind == TDecisionKind::Request;
    if (const TSendOutcome outcome = SendExportFile(path, storeCode_); outcome != TSendOutcome::Failed) {
        if (outcome == TSendOutcome::Sent)
            Log(QStringLiteral("Wysłano plik %1").arg(Shown(path)));
        if (request) {
            if (!DropMissingDataRequest(decision.RequestPath, decision.Day))
                blocked_.insert(store.MagId);
        } else {
            RecordDay(settings.MagId, decision.Day);
            session_->SaveConfig();
        }
        return;
    }
    std::lock_guard lock(failedMutex_);
    (request ? failedRequests_ : failedData_).push_back({path, request ? decision.RequestPath : QString()});
}

TKolvanServiceThread::TSendOutcome TKolvanServiceThread::SendExportFile(const QString& path,
                                                                       const QString& storeCode) {
    TKonfiguracja& config = session_->Konfiguracja();
    // No server: the file stays in the export folder, where the store may collect it another way; its day counts
    // as done.
    if (config.KonfigFTP.Server.isEmpty()) {
        Log(QStringLiteral("Nie ustawiono serwera FTP: plik %1 pozostaje w katalogu eksportu").arg(Shown(path)));
        return TSendOutcome::Kept;
    }
    TKonfigFTP settings = BuildFtpSettings(config, storeCode);
    // A stop request ends a transfer stalled on a silent server too, not only the waits between.
    settings.StopRequested = [this] { return GetTerminated(); };
    settings.RequestFailuresLogged = requestFailuresLogged_;
    TFtpResult result;
    ResetFtpResult(result);
    try {
        Send(nullptr, path, result, std::move(settings), [this](const QString& line) { Log(line); });
    } catch (const std::exception& error) {
        Log(ErrorText(error));
        result.ResultCode = kFtpFailed;
    }

    for (const QString& name : result.FailedRequests) {
        if (!requestFailuresLogged_.contains(name))
            requestFailuresLogged_ << name;
    }

    const bool sent = result.ResultCode == kFtpDone;
    const QString text = FtpOutcomeText(result, path);
    Log(text);
    if (result.RequestsFound > 0)
        Log(FtpRequestsText(result));
    return sent ? TSendOutcome::Sent : TSendOutcome::Failed;
}

void TKolvanServiceThread::Retries() {
    if (GetTerminated())
        return;
    // Gives up the files still waiting: their stores wait for the next cycle, which deletes the files and exports
    // their days anew.
    const auto giveUp = [this](const std::vector<TFailedFile>& files) {
        for (const TFailedFile& file : files)
            blocked_.insert(ParseDataFileName(file.Path).MagId);
    };

    if (!failedData_.empty()) {
        Log(QStringLiteral("Próba wysyłania plików, których nie udało się wysłać"));
        int attempts = 0;
        while (!failedData_.empty() && !GetTerminated()) {
            ++attempts;
            const TFailedFile file = failedData_.front();
            const TDataFileName name = ParseDataFileName(file.Path);
            Log(Shown(file.Path));
            if (const TSendOutcome outcome = SendExportFile(file.Path, name.StoreCode);
                outcome != TSendOutcome::Failed) {
                attempts = 0;
                if (outcome == TSendOutcome::Sent)
                    Log(QStringLiteral("Wysłano plik %1").arg(Shown(file.Path)));
                // The day of the file on the warehouse of the file, whatever store the pass stands on now.
                if (name.Ok)
                    RecordDay(name.MagId, name.Day);
                session_->SaveConfig();
                std::lock_guard lock(failedMutex_);
                failedData_.erase(failedData_.begin());
            } else if (attempts >= kDataFileAttempts) {
                giveUp(failedData_);
                break;
            } else {
                SleepSeconds(kSendRetrySeconds);
            }
        }
    }
    if (GetTerminated())
        return;

    if (!failedRequests_.empty()) {
        Log(QStringLiteral("Próba wysyłania plików braków, których nie udało się wysłać"));
        int attempts = 0;
        while (!failedRequests_.empty() && !GetTerminated()) {
            ++attempts;
            const TFailedFile file = failedRequests_.front();
            const TDataFileName name = ParseDataFileName(file.Path);
            Log(Shown(file.Path));
            if (const TSendOutcome outcome = SendExportFile(file.Path, name.StoreCode);
                outcome != TSendOutcome::Failed) {
                attempts = 0;
                if (outcome == TSendOutcome::Sent)
                    Log(QStringLiteral("Wysłano plik %1").arg(Shown(file.Path)));
                if (!DropMissingDataRequest(file.RequestPath, name.Day))
                    blocked_.insert(name.MagId);
                std::lock_guard lock(failedMutex_);
                failedRequests_.erase(failedRequests_.begin());
            } else if (attempts >= kRequestFileAttempts) {
                giveUp(failedRequests_);
                break;
            } else {
                SleepSeconds(kSendRetrySeconds);
            }
        }
    }
}

bool TKolvanServiceThread::ReCheck() {
    const TDateTime now = clock_.Now();
    for (const TStore& store : Stores()) {
        if (blocked_.count(store.MagId))
            continue;
        const TDecisionKind kind = Decide(store, now, false).Kind;
        if (kind == TDecisionKind::Due || kind == TDecisionKind::Request)
            return true;
    }
    return false;
}

void TKolvanServiceThread::DailyWait(int hour, int minute, bool settingsRefused) {
    if (settingsRefused) {
        Log(QStringLiteral("Oczekiwanie na następny eksport"));
        SleepSeconds(kRefusedSettingsPauseSeconds);
        return;
    }
    if (SplitDateTime(clock_.Now()).hour() == hour)
        SleepSeconds(kSameHourPauseSeconds);
    Log(QStringLiteral("Oczekiwanie na następny eksport"));
    const bool reachable = hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
    const qint64 target = (static_cast<qint64>(hour) * 60 + minute) * kMsPerMinute;
    TDateTimeParts previous = SplitDateTime(clock_.Now());
    while (!GetTerminated()) {
        const TDateTimeParts parts = SplitDateTime(clock_.Now());
        if (parts.hour() == hour && parts.minute() == minute)
            return;
        // The local clock may pass the minute without showing it: the hour skipped when summer time begins, a
        // machine that slept, a clock set forward. Passing it within the same day counts as reaching it, or the
        // day would wait for the next day's export.
        if (reachable && parts.day == previous.day && previous.msec < target && parts.msec >= target)
            return;
        previous = parts;
        // Never more than a minute at a time, so that a change of the clock is noticed within the minute.
        qint64 step = kMsPerMinute;
        if (reachable) {
            qint64 until = target - parts.msec;
            if (until <= 0)
                until += kMsPerDay;
            step = std::min(step, until);
        }
        clock_.Sleep(std::chrono::milliseconds(step), stop_);
    }
}
