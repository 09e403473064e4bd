// exporters/service_engine/service_module.cpp
#include "exporters/service_engine/service_module.h"

#include "exporters/service_engine/configuration.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/foundation/text_tools.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

// The value that follows `key` in the packed block, up to the next ";" or the end, trimmed. The key counts only
// at the start of the block or after a ";" (blanks and tabs between allowed).
QString PackedValue(const QString& block, const QString& key) {
    for (int from = 0;;) {
        const int at = TxTools::FindStr(block, key, from);
        if (at < 0)
            return {};
        int before = at - 1;
        while (before >= 0 && (block[before] == QLatin1Char(' ') || block[before] == QLatin1Char('\t')))
            --before;
        if (at == 0 || (before >= 0 && block[before] == QLatin1Char(';'))) {
            const int start = at + int(key.size());
            const int end = TxTools::FindChar(block, QLatin1Char(';'), start);
            return TrimControl(block.mid(start, end < 0 ? -1 : end - start));
        }
        from = at + 1;
    }
}

}  // namespace

QString ExporterLockFileName(const QString& database) {
    return QStringLiteral(".Kolvan_") + FileNameSafeText(database) + QStringLiteral(".lock");
}

QString TrimControl(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text[first].unicode() <= 0x20)
        ++first;
    while (last >= first && text[last].unicode() <= 0x20)
        --last;
    return text.mid(first, last - first + 1);
}

TKolvanSrv::TKolvanSrv(TServiceClock& clock) : clock_(clock) {
    DisplayName = QStringLiteral("KolvanSrv");
    OnStart = [this](TMService& sender, bool& started) { ServiceStart(sender, started); };
    OnStop = [this](TMService& sender, bool& stopped) { ServiceStop(sender, stopped); };
}

TKolvanSrv::~TKolvanSrv() {
    worker_.reset();
    log_.reset();
}

bool TKolvanSrv::HoldLock(std::unique_ptr<TMFileLock>& lock, const QString& folder) {
    auto next = std::make_unique<TMFileLock>(QDir(folder).filePath(ExporterLockFileName(database_)));
    // The same file as the other lock is held already (opening it again here would find it busy).
    for (const TMFileLock* held : {startLock_.get(), folderLock_.get()}) {
        if (held && QFileInfo(held->GetPath()).canonicalFilePath() == QFileInfo(next->GetPath()).canonicalFilePath() &&
            QFileInfo::exists(next->GetPath()))
            return true;
    }
    switch (next->Acquire()) {
    case TMFileLock::TResult::Acquired:
        lock = std::move(next);
        return true;
    case TMFileLock::TResult::Busy:
        WriteServiceLog(QStringLiteral("Eksport bazy %1 prowadzi już inny program (blokada %2): ta usługa "
                                       "kończy pracę")
                            .arg(EscapeForLog(database_), EscapeForLog(next->GetPath(), 1000)),
                        0);
        return false;
    case TMFileLock::TResult::Failed:
        break;
    }
    WriteServiceLog(QStringLiteral("Nie można założyć blokady %1: %2")
                        .arg(EscapeForLog(next->GetPath(), 1000), EscapeForLog(next->GetError())),
                    0);
    return false;
}

bool TKolvanSrv::HoldExportFolderLock(const TKonfiguracja& config) {
    if (folderLock_ && QFileInfo(folderLock_->GetPath()).absolutePath() == QFileInfo(config.EksportDir).absoluteFilePath())
        return true;
    std::unique_ptr<TMFileLock> lock;
    if (!HoldLock(lock, config.EksportDir))
        return false;
    if (lock)
        folderLock_ = std::move(lock);
    return true;
}

bool TKolvanSrv::FindPackedParameters(const QString& commandLine, QString& database, QString& user) {
    database.clear();
    user.clear();
    if (commandLine.isEmpty())
        return false;
    const int marker = TxTools::FindStr(commandLine, QStringLiteral("-cpar"), 0, true);
    if (marker < 0)
        return false;
    QString rest = TrimControl(commandLine.mid(marker + 5));
    const int quote = TxTools::FindAnyOtherChar(rest, QStringLiteral(" \t"));
    if (quote < 0 || rest[quote] != QLatin1Char('"'))
        return false;
    rest = TrimControl(rest.mid(quote + 1));
    const int closing = TxTools::FindChar(rest, QLatin1Char('"'));
    if (closing < 0)
        return false;
    const QString block = rest.left(closing);

    database = PackedValue(block, QStringLiteral("Baza="));
    if (database.isEmpty())
        return false;
    user = PackedValue(block, QStringLiteral("Id="));
    return !user.isEmpty();
}

void TKolvanSrv::ParseServiceParameters(const QString& commandLine, const QStringList& parameters) {
    QString database;
    QString user;
    if (FindPackedParameters(commandLine, database, user)) {
        database_ = database;
        user_ = user;
    } else {
        enum TKind { kDatabase, kUser, kDelay };
        static const struct {
            const char* prefix;
            TKind kind;
        } prefixes[] = {
            {"BAZA=", kDatabase}, {"IDENT=", kUser}, {"PIERWSZE_POLACZENIE_PO_N_s=", kDelay},
            {"-BAZA=", kDatabase}, {"-IDENT=", kUser}, {"-PIERWSZE_POLACZENIE_PO_N_s=", kDelay},
        };
        for (const QString& parameter : parameters) {
            const QString item = TrimControl(parameter);
            for (const auto& p : prefixes) {
                const QString prefix = QString::fromLatin1(p.prefix);
                if (!item.startsWith(prefix, Qt::CaseInsensitive))
                    continue;
                const QString value = TrimControl(item.mid(prefix.size()));
                if (p.kind == kDatabase) {
                    database_ = value;
                } else if (p.kind == kUser) {
                    user_ = value;
                } else {
                    bool ok = false;
                    const int seconds = value.toInt(&ok);
                    startDelay_ = ok ? seconds : kDefaultStartDelay;
                }
                break;
            }
        }
    }
    Name = QStringLiteral("KolvanSrv_") + database_;
}

void TKolvanSrv::OpenServiceLog() {
    if (log_)
        return;
    auto log = std::make_unique<TServiceLog>(LogPath.isEmpty() ? TServiceLog::DefaultPath() : LogPath);
    log->Open();
    log_ = std::move(log);
}

void TKolvanSrv::WriteServiceLog(const QString& text, int) {
    // The log object lives from the start to the stop; the worker has ended before it goes.
    if (log_)
        log_->Write(text);
}

void TKolvanSrv::ServiceStart(TMService&, bool& started) {
    started = false;
    worker_ = std::make_unique<TKolvanServiceThread>(clock_);
    try {
        OpenServiceLog();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return;
    }
    try {
        WriteServiceLog(QString(64, QLatin1Char('-')), 0);
        WriteServiceLog(QStringLiteral("Rozpoczęto pracę usługi"), 0);
        worker_->OnTerminate = [this] { WorkerTerminated(); };
        if (OnWorkerCreated)
            OnWorkerCreated(*worker_);
        started = worker_->InitExportThread(
            database_, user_, [this](const QString& text, int number) { WriteServiceLog(text, number); },
            &ExeVersion, startDelay_);
        if (started)
            started = HoldLock(startLock_, LockFolder.isEmpty() ? ProgramDirectory() : LockFolder);
        // A missing export folder is the export's own failure, reported when a day is written.
        worker_->OnConnected = [this](const TKonfiguracja& config) {
            return !QFileInfo(config.EksportDir).isDir() || HoldExportFolderLock(config);
        };
        WriteServiceLog(QStringLiteral("Zakończono inicjację wątku eksportu"), 0);
        if (started) {
            worker_->Start();
            WriteServiceLog(QStringLiteral("Wątek powinien już działać"), 0);
        } else {
            WriteServiceLog(QStringLiteral("Problem z inicjacją usługi"), 0);
        }
    } catch (const std::exception& error) {
        WriteServiceLog(QStringLiteral("Błąd"), 0);
        WriteServiceLog(QString::fromUtf8(error.what()), 0);
        started = false;
    }
}

void TKolvanSrv::ServiceStop(TMService&, bool& stopped) {
    if (worker_) {
        worker_->Terminate();
        WriteServiceLog(QStringLiteral("Czekam na zamknięcie wątku głównego"), 0);
        worker_->WaitFor();
    }
    WriteServiceLog(QStringLiteral("Zakończono działanie usługi"), 0);
    worker_.reset();
    folderLock_.reset();
    startLock_.reset();
    log_.reset();
    stopped = true;
}

void TKolvanSrv::WorkerTerminated() { SetStatus(TMServiceState::Stopped); }
