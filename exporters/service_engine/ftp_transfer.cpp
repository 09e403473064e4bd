// exporters/service_engine/ftp_transfer.cpp
#include "exporters/service_engine/ftp_transfer.h"

#include "platform/foundation/message_box.h"
#include "platform/net/ftp_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <chrono>
#include <thread>

namespace {

const QString kRequestSuffix = QStringLiteral("_braki.dvl");
const QString kRootFolder = QStringLiteral("./");
const QString kStatusRunning = QStringLiteral("...");
const QString kStatusOk = QStringLiteral("OK");
const QString kStatusError = QStringLiteral("Błąd !!!");
const QString kRowInternet = QStringLiteral("Łączenie z internetem");
const QString kCaptionFailed = QStringLiteral("Operacja nie powiodła się");
const QString kCaptionStopped = QStringLiteral("Operacja przerwana przez użytkownika");

// The code as it can stand in a log line: control characters would break the line apart.
QString Printable(const QString& text) {
    QString printable = text;
    for (QChar& c : printable) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('?');
    }
    return printable;
}

// A log line is one line: a server's reply quoted in an error text must not break it.
void WriteLog(const TFtpLog& log, QString line) {
    if (!log)
        return;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    log(line);
}

const EMFtpError* AsFtpError(const std::exception& error) { return dynamic_cast<const EMFtpError*>(&error); }

bool WasStopped(const std::exception& error) {
    const EMFtpError* ftp = AsFtpError(error);
    return ftp && ftp->Failure() == TMFtpFailure::Stopped;
}

QString MessageOf(const std::exception& error) {
    if (const auto* e = dynamic_cast<const EMException*>(&error))
        return e->Message();
    return QString::fromLocal8Bit(error.what());
}

// The lines of a request file without their line ends; blank lines are no requests.
QList<QByteArray> RequestLines(const QByteArray& data) {
    QList<QByteArray> lines;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    return lines;
}

void Pause(TFtpProgressSink* progress) {
    if (progress && progress->ClosingPauseMs() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(progress->ClosingPauseMs()));
}

}  // namespace

void ResetFtpResult(TFtpResult& result) {
    result.RequestsFound = 0;
    result.RequestsDownloaded = 0;
    result.ResultCode = kFtpFailed;
    result.FailedRequests.clear();
}

bool IsValidChainCode(const QString& code) {
    if (code.contains(QLatin1String("..")))
        return false;
    for (const QChar c : code) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        if (QStringLiteral("/\\*?[]").contains(c))
            return false;
    }
    return true;
}

QString RequestFileName(const QString& code) { return code + kRequestSuffix; }

bool IsRequestFileOf(const QString& remoteName, const QString& code) {
    if (!code.isEmpty())
        return IsValidChainCode(code) && remoteName.compare(RequestFileName(code), Qt::CaseInsensitive) == 0;
    if (!remoteName.endsWith(kRequestSuffix, Qt::CaseInsensitive))
        return false;
    const QString storeCode = remoteName.left(remoteName.size() - kRequestSuffix.size());
    return !storeCode.isEmpty() && IsValidChainCode(storeCode);
}

QString UploadAttemptName(const QString& fileName) {
    return QStringLiteral("%1.%2-%3.tmp")
        .arg(fileName)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

namespace {

// What an upload attempt was for: a data file of a store and day whatever second it was built at, any other
// file by its own name.
QString AttemptKey(const QString& fileName) {
    static const QRegularExpression dataFile(QStringLiteral("^(PSHD_.*_HD0001_\\d{8})_\\d{6}((?:_Mag\\d+)?\\.DAT)$"));
    const QRegularExpressionMatch match = dataFile.match(fileName);
    return match.hasMatch() ? match.captured(1) + match.captured(2) : fileName;
}

}  // namespace

bool IsUploadAttemptOf(const QString& remoteName, const QString& fileName) {
    static const QRegularExpression attempt(QStringLiteral("^(.+)\\.\\d+-[0-9a-f]{8}\\.tmp$"));
    const QRegularExpressionMatch match = attempt.match(remoteName);
    QString stem;
    if (match.hasMatch())
        stem = match.captured(1);
    else if (remoteName.endsWith(QLatin1String(".tmp")))
        stem = remoteName.chopped(4);
    else
        return false;
    return AttemptKey(stem) == AttemptKey(fileName);
}

int TransferPercent(qint64 done, qint64 size) {
    if (size <= 0 || done <= 0)
        return 0;
    const double percent = double(done) * 100.0 / double(size);
    return percent >= 100.0 ? 100 : int(percent);
}

bool MergeRequestFile(const QString& fetchedPath, const QString& localPath) {
    QFile fetched(fetchedPath);
    if (!fetched.open(QIODevice::ReadOnly) || fetched.size() > kMaxRequestFileBytes)
        return false;
    const QByteArray added = fetched.readAll();
    fetched.close();
    // The local file still holds days not served yet: they keep their place in front.
    QByteArray waiting;
    if (QFile::exists(localPath)) {
        QFile file(localPath);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        waiting = file.readAll();
    }
    QList<QByteArray> lines;
    QSet<QByteArray> known;
    for (const QByteArray& line : RequestLines(waiting) + RequestLines(added)) {
        const QByteArray day = line.trimmed();
        if (!known.contains(day)) {
            lines << line;
            known.insert(day);
        }
    }
    QSaveFile merged(localPath);
    if (!merged.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray& line : lines)
        merged.write(line + "\r\n");
    if (!merged.commit())
        return false;
    QFile::remove(fetchedPath);
    return true;
}

TDmFtp::TDmFtp(TFtpProgressSink* progress, TFtpResult& result, TKonfigFTP settings, TFtpLog log)
    : progress_(progress), result_(result), settings_(std::move(settings)), log_(std::move(log)) {}

TDmFtp::~TDmFtp() {
    if (client_)
        client_->Disconnect();
    connected_ = false;
    HangUp();
}

void TDmFtp::Report(const QString& first, const QString& second, int kind) {
    if (progress_)
        progress_->PutMessage(first, second, kind);
}

void TDmFtp::Log(const QString& line) { WriteLog(log_, line); }

void TDmFtp::ClientFailed(const std::exception& error) {
    lastError_ = MessageOf(error);
    if (WasStopped(error)) {
        stopped_ = true;
        // An upload that stands under its final name stays done.
        if (result_.ResultCode != kFtpDone)
            result_.ResultCode = kFtpStopped;
    }
}

bool TDmFtp::StopRequested() const { return settings_.StopRequested && settings_.StopRequested(); }

QString TDmFtp::UnsafeSetting() const {
    const std::pair<QString, QString> settings[] = {{QStringLiteral("serwer"), settings_.Server},
                                                    {QStringLiteral("użytkownik"), settings_.User},
                                                    {QStringLiteral("hasło"), settings_.Password},
                                                    {QStringLiteral("katalog zdalny"), settings_.RemoteFolder}};
    for (const auto& [name, value] : settings) {
        if (HasFtpLineBreak(value))
            return name;
    }
    return {};
}

bool TDmFtp::ConnectServer() {
    // A line break would end the command it stands in and start one of its own on the server.
    if (const QString unsafe = UnsafeSetting(); !unsafe.isEmpty()) {
        const QString text = QStringLiteral("Ustawienie FTP „%1” zawiera niedozwolony znak (CR, LF lub NUL): "
                                            "nie połączono z serwerem")
                                 .arg(unsafe);
        Report(text, {}, kFtpMessageClosingError);
        Log(text);
        return false;
    }
    Report(kRowInternet, kStatusRunning, kFtpMessageNewRow);
    if (!dialUpMadeHere_ && !DialUp()) {
        // DialUp has reported and logged why; the row keeps its "...".
        HangUp();
        return false;
    }
    Report(kRowInternet, kStatusOk, kFtpMessageRowStatus);
    const QString row = QStringLiteral("Łączenie z ") + settings_.Server;
    Report(row, kStatusRunning, kFtpMessageNewRow);
    connected_ = false;
    try {
        TMFtpSettings client;
        client.Host = settings_.Server;
        client.Port = settings_.Port & 0xFFFF;
        client.User = settings_.User;
        client.Password = settings_.Password;
        client.Passive = settings_.Passive != 0;
        client.ConnectTimeout = settings_.ConnectTimeout;
        client.TransferTimeout = settings_.TransferTimeout;
        client_ = std::make_unique<TMFtpClient>(client);
        client_->SetProgress([this](qint64 done, qint64) { return FtpWork(done); });
        client_->SetStop([this] { return StopRequested(); });
        client_->Connect();
        connected_ = client_->Connected();
        Report(row, connected_ ? kStatusOk : kStatusError, kFtpMessageRowStatus);
        return connected_;
    } catch (const std::exception& error) {
        ClientFailed(error);
        if (client_)
            client_->Disconnect();
        connected_ = false;
        HangUp();
        Report(row, kStatusError, kFtpMessageRowStatus);
        Report(lastError_, {}, kFtpMessageClosingError);
        Log(lastError_);
        return false;
    }
}

bool TDmFtp::DialUp() {
    if (!settings_.DialUp) {
        dialUpNotNeeded_ = true;
        return true;
    }
    dialUpNotNeeded_ = false;
    const TMDialUpEntry entry{settings_.PhoneBookFile, settings_.PhoneBookEntry, settings_.DialUpUser,
                              settings_.DialUpPassword};
    auto fail = [&](const QString& text, const QString& reason) {
        result_.ResultCode = kFtpFailed;
        if (progress_) {
            progress_->SetPanelCaption(text);
            TxTools::MsgBox(text, QString(), MB_OK);
        }
        Log(reason.isEmpty() ? text : text + QStringLiteral(": ") + reason);
        return false;
    };
    const int active = TMDialUp::ActiveConnections(entry);
    if (active < 0)
        return fail(QStringLiteral("Błąd odczytu aktywnych połączeń"), {});
    if (active > 0) {
        // A connection that is already up is used and never hung up here.
        dialUpNotNeeded_ = true;
        return true;
    }
    dialUpMadeHere_ = false;
    dialUpHandle_ = 0;
    TMDialUpHandle handle = 0;
    QString reason;
    if (!TMDialUp::Dial(entry, handle, reason)) {
        if (handle)
            TMDialUp::HangUp(handle);
        return fail(QStringLiteral("Błąd ustanowienia połączenia modemowego"), reason);
    }
    dialUpHandle_ = handle;
    dialUpMadeHere_ = true;
    return true;
}

void TDmFtp::HangUp() {
    if (dialUpNotNeeded_ || !dialUpMadeHere_ || dialUpHandle_ == 0)
        return;
    if (TMDialUp::HangUp(dialUpHandle_)) {
        dialUpHandle_ = 0;
        dialUpMadeHere_ = false;
    }
}

void TDmFtp::DisconnectServer() {
    if (progress_) {
        progress_->HideStopButton();
        if (result_.ResultCode == kFtpFailed)
            progress_->SetPanelCaption(kCaptionFailed);
        else if (result_.ResultCode == kFtpStopped)
            progress_->SetPanelCaption(kCaptionStopped);
    }
    if (connected_ && client_)
        client_->Disconnect();
    connected_ = false;
    HangUp();
}

void TDmFtp::CancelTransfer() {
    stopped_ = true;
    if (result_.ResultCode != kFtpDone)
        result_.ResultCode = kFtpStopped;
    DisconnectServer();
}

void TDmFtp::ReportError(const QString& text) {
    if (result_.ResultCode == kFtpStopped) {
        Report(kCaptionStopped, {}, kFtpMessageClosingError);
        return;
    }
    Report(text, {}, kFtpMessageClosingError);
    Log(lastError_.isEmpty() ? text : text + QStringLiteral(": ") + lastError_);
    result_.ResultCode = kFtpFailed;
    DisconnectServer();
}

bool TDmFtp::ChangeRemoteDir(const QString& folder) {
    const QString target = folder.trimmed().isEmpty() ? kRootFolder : folder.trimmed();
    if (!client_) {
        lastError_ = QStringLiteral("Brak połączenia z serwerem FTP");
        return false;
    }
    try {
        if (currentRemoteFolder_ != target) {
            if (currentRemoteFolder_ != kRootFolder) {
                client_->ChangeDir(kRootFolder);
                currentRemoteFolder_ = kRootFolder;
            }
            client_->ChangeDir(target);
            currentRemoteFolder_ = target;
        }
        return true;
    } catch (const std::exception& error) {
        ClientFailed(error);
        return false;
    }
}

bool TDmFtp::PutFile(const QString& localPath) {
    const QFileInfo file(localPath);
    if (!file.isFile()) {
        lastError_ = QStringLiteral("Nie znaleziono pliku ") + localPath;
        return false;
    }
    if (!client_) {
        lastError_ = QStringLiteral("Brak połączenia z serwerem FTP");
        return false;
    }
    // Under its final name the file appears whole or not at all: the central system never reads a partial one.
    // The temporary name is this attempt's own: a late transfer of an earlier, killed attempt cannot touch it.
    const QString name = file.fileName();
    RemoveStaleAttempts(name);
    if (stopped_)
        return false;
    const QString temporaryName = UploadAttemptName(name);
    const qint64 size = file.size();
    const bool sent = RunTransfer([&] {
        BeginTransfer(size);
        client_->Put(localPath, temporaryName);
    });
    if (!sent || !RemoteSizeIs(temporaryName, size)) {
        DiscardAttempt(temporaryName);
        return false;
    }
    return RenameRemoteFile(temporaryName, name);
}

void TDmFtp::RemoveStaleAttempts(const QString& fileName) {
    QStringList names;
    try {
        names = client_->List();
    } catch (const std::exception& error) {
        // The upload itself tells whether the server still answers.
        ClientFailed(error);
        Log(QStringLiteral("Nie można odczytać listy plików przed wysłaniem %1: %2").arg(fileName, lastError_));
        return;
    }
    for (const QString& name : names) {
        if (stopped_)
            return;
        if (!IsUploadAttemptOf(name, fileName))
            continue;
        try {
            client_->Delete(name);
            Log(QStringLiteral("Usunięto z serwera FTP pozostałość wcześniejszej próby wysłania: %1").arg(name));
        } catch (const std::exception& error) {
            ClientFailed(error);
            Log(QStringLiteral("Nie można usunąć z serwera FTP pliku %1: %2").arg(name, lastError_));
        }
    }
}

bool TDmFtp::RemoteSizeIs(const QString& remoteName, qint64 size) {
    qint64 remote = -1;
    try {
        remote = client_->Size(remoteName);
    } catch (const std::exception& error) {
        ClientFailed(error);
        lastError_ = QStringLiteral("nie można sprawdzić rozmiaru wysłanego pliku %1: %2").arg(remoteName, lastError_);
        return false;
    }
    if (remote == size)
        return true;
    lastError_ = QStringLiteral("serwer FTP przyjął %1 B pliku %2 zamiast %3 B").arg(remote).arg(remoteName).arg(size);
    return false;
}

void TDmFtp::DiscardAttempt(const QString& remoteName) {
    if (stopped_ || !client_ || !client_->Connected())
        return;
    try {
        client_->Delete(remoteName);
    } catch (const std::exception&) {
        // Left for the next upload of the file, which removes it.
    }
}

bool TDmFtp::GetFile(const QString& remoteName, const QString& localPath) {
    if (!client_) {
        lastError_ = QStringLiteral("Brak połączenia z serwerem FTP");
        return false;
    }
    return RunTransfer([&] {
        qint64 size = 0;
        try {
            size = client_->Size(remoteName);
        } catch (const EMFtpError& error) {
            // A server that does not tell the size still gives the file; only the percentage is lost.
            if (error.Failure() != TMFtpFailure::Remote)
                throw;
        }
        // A request file is a few lines: a larger one is not fetched at all.
        if (size > kMaxRequestFileBytes)
            throw EMFtpError(QStringLiteral("plik ma %1 B, więcej niż dozwolone %2 B").arg(size).arg(kMaxRequestFileBytes),
                             TMFtpFailure::Local);
        BeginTransfer(size);
        client_->Get(remoteName, localPath, kMaxRequestFileBytes);
    });
}

void TDmFtp::BeginTransfer(qint64 size) {
    transferSize_ = size;
    transferring_ = true;
}

bool TDmFtp::RunTransfer(const std::function<void()>& work) {
    const auto end = [this] {
        transferring_ = false;
        transferSize_ = 0;
    };
    try {
        work();
    } catch (const std::exception& error) {
        end();
        ClientFailed(error);
        if (WasStopped(error))
            CancelTransfer();
        return false;
    }
    end();
    return true;
}

bool TDmFtp::RenameRemoteFile(const QString& oldName, const QString& newName) {
    try {
        client_->Rename(oldName, newName);
        return true;
    } catch (const std::exception& error) {
        ClientFailed(error);
        const QString text = QStringLiteral("Nie powiodła się zmiana nazwy pliku: ") + oldName;
        Report(text, {}, kFtpMessageClosingError);
        Log(text + QStringLiteral(": ") + lastError_);
        return false;
    }
}

bool TDmFtp::DeleteRemoteFile(const QString& name) {
    try {
        client_->Delete(name);
        return true;
    } catch (const std::exception& error) {
        ClientFailed(error);
        return false;
    }
}

void TDmFtp::UploadFile() {
    if (!ConnectServer())
        return;
    try {
        if (!ChangeRemoteDir(settings_.RemoteFolder)) {
            ReportError(QStringLiteral("Błąd zmiany lub tworzenia katalogu ") + settings_.RemoteFolder);
            return;
        }
        const QString row = QStringLiteral("Wysyłanie pliku: ") + QFileInfo(LocalFilePath).fileName();
        Report(row, kStatusRunning, kFtpMessageNewRow);
        if (PutFile(LocalFilePath)) {
            if (progress_) {
                progressShown_ = -1;
                progress_->SetProgress(-1);
                Report(row, kStatusOk, kFtpMessageRowStatus);
                progress_->SetPanelCaption(QStringLiteral("Plik wysłano"));
            }
            result_.ResultCode = kFtpDone;
        } else {
            ReportError(QStringLiteral("Błąd wysyłania pliku ") + LocalFilePath);
        }
    } catch (const std::exception& error) {
        Report(MessageOf(error), {}, kFtpMessageClosingError);
        Log(MessageOf(error));
    }
}

void TDmFtp::RequestFailed(const QString& name) {
    result_.FailedRequests << name;
    // A bad entry on the server stays there until the central system mends it: one line a cycle is enough.
    if (!settings_.RequestFailuresLogged.contains(name))
        Log(QStringLiteral("Błąd pobierania pliku ") + name + QStringLiteral(": ") + lastError_);
}

void TDmFtp::DownloadRequests() {
    // After a failed upload the connection is gone and nothing is fetched; after a stop nothing more is tried.
    if (!connected_ || !client_ || stopped_ || StopRequested())
        return;
    // What happens to the request files never undoes an upload that stands on the server: they stay there and
    // are fetched by a later send.
    QStringList names;
    try {
        names = client_->List();
    } catch (const std::exception& error) {
        ClientFailed(error);
        Log(QStringLiteral("Nie można odczytać listy plików braków: ") + lastError_);
        return;
    }
    if (names.isEmpty())
        return;
    QStringList requests;
    for (const QString& name : names) {
        if (IsRequestFileOf(name, settings_.RequestCode))
            requests << name;
    }
    result_.RequestsFound = int(requests.size());
    downloadedCount_ = 0;

    QString folder = settings_.LocalFolder;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    for (const QString& name : requests) {
        if (stopped_ || !client_->Connected())
            break;
        Report(QStringLiteral("Pobieranie pliku: ") + name, kStatusRunning, kFtpMessageNewRow);
        // Stored under the name the exporter looks for, whatever letter case the server used.
        const QString storeCode = settings_.RequestCode.isEmpty()
                                      ? name.left(name.size() - kRequestSuffix.size())
                                      : settings_.RequestCode;
        const QString localPath =
            folder.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(folder, RequestFileName(storeCode));
        // Fetched beside it first: the exporter never reads a partial request file, and days still waiting in a
        // request file of the same name are kept.
        const QString fetchedPath = localPath + QStringLiteral(".part");
        bool stored = false;
        if (localPath.isEmpty()) {
            lastError_ = QStringLiteral("Brak katalogu lokalnego");
        } else if (GetFile(name, fetchedPath)) {
            stored = MergeRequestFile(fetchedPath, localPath);
            if (!stored)
                lastError_ = QStringLiteral("Nie można zapisać pliku ") + localPath;
        }
        if (!stored) {
            if (!localPath.isEmpty())
                QFile::remove(fetchedPath);
            RequestFailed(name);
            continue;
        }
        if (DeleteRemoteFile(name)) {
            if (progress_) {
                progressShown_ = -1;
                progress_->SetProgress(-1);
                Report(QStringLiteral("Pobieranie pliku: ") + name, kStatusOk, kFtpMessageRowStatus);
                progress_->SetPanelCaption(QStringLiteral("Plik pobrano"));
            }
        } else {
            Log(QStringLiteral("Nie można usunąć pliku ") + name + QStringLiteral(" z serwera FTP: ") + lastError_);
        }
        ++downloadedCount_;
        result_.RequestsDownloaded = downloadedCount_;
    }
}

bool TDmFtp::TestConnect() {
    if (!ConnectServer())
        return false;
    try {
        // Listing the login folder proves that data connections work too.
        client_->List();
        if (!ChangeRemoteDir(settings_.RemoteFolder)) {
            ReportError(QStringLiteral("Błąd zmiany katalogu ") + settings_.RemoteFolder);
            result_.ResultCode = kFtpNoRemoteFolder;
            return false;
        }
        result_.ResultCode = kFtpDone;
        DisconnectServer();
        return true;
    } catch (...) {
        DisconnectServer();
        throw;
    }
}

bool TDmFtp::FtpWork(qint64 done) {
    if (!transferring_ || transferSize_ <= 0)
        return true;
    if (progress_ && progress_->ShouldStop())
        return false;
    const int percent = TransferPercent(done, transferSize_);
    // The client reports many times a second; the window needs to hear of a new percentage only.
    if (progress_ && percent != progressShown_) {
        progress_->PutMessage(QString(), QString::number(percent) + QStringLiteral(" %"), kFtpMessageRowStatus);
        progressShown_ = percent;
        progress_->SetProgress(percent);
    }
    return true;
}

namespace {

// Nothing to connect to: the caller tells this apart from a failed send by the result code.
void NoServer(TFtpProgressSink* progress, TFtpResult& result, const TFtpLog& log, const QString& text) {
    result.ResultCode = kFtpNoServer;
    WriteLog(log, text);
    if (progress) {
        progress->PutMessage(text, QString(), kFtpMessageClosingError);
        progress->HideStopButton();
        progress->SetPanelCaption(kCaptionFailed);
    }
}

}  // namespace

bool FtpSendFile(TFtpProgressSink* progress, const QString& localFilePath, TFtpResult& result, TKonfigFTP settings,
                 const TFtpLog& log) {
    result.ResultCode = kFtpFailed;
    if (settings.Server.trimmed().isEmpty()) {
        NoServer(progress, result, log,
                 QStringLiteral("Nie ustawiono serwera FTP: plik %1 nie został wysłany i pozostaje w katalogu eksportu")
                     .arg(QFileInfo(localFilePath).fileName()));
        return false;
    }
    if (!IsValidChainCode(settings.RequestCode)) {
        // The code names the request file written into the local folder: a path in it could write elsewhere.
        const QString text = QStringLiteral("Nieprawidłowy kod sieci „%1”: kod nie może zawierać separatora ścieżki, "
                                            "„..” ani znaków * ? [ ]. Plik %2 nie został wysłany.")
                                 .arg(Printable(settings.RequestCode), QFileInfo(localFilePath).fileName());
        WriteLog(log, text);
        if (progress) {
            progress->PutMessage(text, QString(), kFtpMessageClosingError);
            progress->HideStopButton();
            progress->SetPanelCaption(kCaptionFailed);
        }
        return false;
    }
    bool answer = false;
    {
        TDmFtp ftp(progress, result, std::move(settings), log);
        ftp.LocalFilePath = localFilePath;
        try {
            ftp.UploadFile();
            // Also after a failed upload: it then finds no connection and does nothing.
            ftp.DownloadRequests();
            answer = result.ResultCode == kFtpDone;
        } catch (const std::exception& error) {
            WriteLog(log, QStringLiteral("Błąd przesyłania pliku %1: %2").arg(localFilePath, MessageOf(error)));
            answer = false;
        }
        ftp.DisconnectServer();
    }
    Pause(progress);
    return answer;
}

bool FtpTestConnection(TFtpProgressSink* progress, TFtpResult& result, TKonfigFTP settings, const TFtpLog& log) {
    result.ResultCode = kFtpFailed;
    if (settings.Server.trimmed().isEmpty()) {
        NoServer(progress, result, log, QStringLiteral("Nie ustawiono serwera FTP"));
        return false;
    }
    bool answer = false;
    {
        TDmFtp ftp(progress, result, std::move(settings), log);
        try {
            ftp.TestConnect();
            answer = result.ResultCode == kFtpDone;
        } catch (const std::exception& error) {
            WriteLog(log, QStringLiteral("Błąd testu połączenia FTP: ") + MessageOf(error));
            answer = false;
        }
    }
    Pause(progress);
    return answer;
}

QString FtpOutcomeText(const TFtpResult& result, const QString& path) {
    switch (result.ResultCode) {
    case kFtpDone:
        return result.RequestsFound > 0 && result.RequestsDownloaded == result.RequestsFound
                   ? QStringLiteral("Wysyłanie i odbieranie zakończono pomyślnie.")
                   : QStringLiteral("Wysyłanie zakończono pomyślnie.");
    case kFtpStopped:
        return QStringLiteral("Przerwano na życzenie użytkownika.");
    case kFtpNoRemoteFolder:
        return QStringLiteral("Błąd zmiany katalogu.");
    default:
        return QStringLiteral("Wystąpiły błędy podczas wysyłania pliku %1.").arg(QFileInfo(path).fileName());
    }
}

QString FtpRequestsText(const TFtpResult& result) {
    return QStringLiteral("Pobrano %1 z %2 plików z brakami").arg(result.RequestsDownloaded).arg(result.RequestsFound);
}
