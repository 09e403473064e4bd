// platform/net/ftp_client.cpp
#include "platform/net/ftp_client.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <exception>
#include <mutex>

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The folder as a list of path segments below the login folder; an absolute folder keeps "/" as its first
// segment (sent to the server as "%2F", which libcurl turns into "CWD /").
QStringList FolderSegments(const QString& folder) {
    QStringList segments;
    if (folder.startsWith(QLatin1Char('/')))
        segments << QStringLiteral("/");
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part != QLatin1String("."))
            segments << part;
    }
    return segments;
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* userdata) {
    auto* file = static_cast<QFile*>(userdata);
    const qint64 read = file->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// A download's target and how much it may take.
struct TDownload {
    QFile* File = nullptr;
    qint64 MaxBytes = 0;  // 0: no limit
    bool TooLarge = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* userdata) {
    auto* download = static_cast<TDownload*>(userdata);
    const qint64 bytes = qint64(size * count);
    if (download->MaxBytes > 0 && download->File->size() + bytes > download->MaxBytes) {
        download->TooLarge = true;
        return 0;
    }
    return download->File->write(data, bytes) == bytes ? size_t(bytes) : 0;
}

// What a request without a target of its own receives (the header lines of a size look-up): dropped, never
// written to the program's standard output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

size_t WriteToBuffer(char* data, size_t size, size_t count, void* userdata) {
    static_cast<QByteArray*>(userdata)->append(data, qsizetype(size * count));
    return size * count;
}

}  // namespace

bool HasFtpLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

class TMFtpClient::Session {
public:
    explicit Session(TMFtpSettings settings) : settings_(std::move(settings)) {
        if (settings_.ConnectTimeout <= 0)
            settings_.ConnectTimeout = kFtpDefaultConnectTimeout;
        if (settings_.TransferTimeout <= 0)
            settings_.TransferTimeout = kFtpDefaultTransferTimeout;
        InitCurlOnce();
    }
    ~Session() { Close(); }

    TMFtpSettings settings_;
    TProgress progress_;
    TStop stop_;
    CURL* curl_ = nullptr;
    bool connected_ = false;
    QString folder_;  // current folder as given to ChangeDir, "" for the login folder
    enum class Direction { None, Up, Down } direction_ = Direction::None;
    std::exception_ptr callbackError_;
    char errorText_[CURL_ERROR_SIZE] = {};

    void Close() noexcept {
        if (curl_) {
            curl_easy_cleanup(curl_);  // sends QUIT on a live connection
            curl_ = nullptr;
        }
        connected_ = false;
    }

    QString Where() const { return QStringLiteral("%1:%2").arg(settings_.Host).arg(Port()); }
    int Port() const { return settings_.Port == 0 ? 21 : settings_.Port; }

    // The URL of the current folder (ending in "/"), or of a file in it. The user and the password never go
    // into the URL, so that no error text can carry them.
    QByteArray Url(const QString& name = {}) const {
        QByteArray url = "ftp://";
        const QByteArray host = QUrl::toAce(settings_.Host);
        url += host.isEmpty() ? settings_.Host.toUtf8() : host;
        url += ':' + QByteArray::number(Port()) + '/';
        for (const QString& segment : FolderSegments(folder_))
            url += QUrl::toPercentEncoding(segment) + '/';
        if (!name.isEmpty())
            url += QUrl::toPercentEncoding(name);
        return url;
    }

    static int OnProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
        auto* session = static_cast<Session*>(self);
        try {
            // libcurl calls here about once a second even while it waits for a silent server.
            if (session->stop_ && session->stop_())
                return 1;
            if (!session->progress_ || session->direction_ == Direction::None)
                return 0;
            const bool up = session->direction_ == Direction::Up;
            return session->progress_(up ? ulnow : dlnow, up ? ultotal : dltotal) ? 0 : 1;
        } catch (...) {
            // An exception must not cross libcurl: keep it, stop the transfer, raise it afterwards.
            session->callbackError_ = std::current_exception();
            return 1;
        }
    }

    // Prepares the handle for one request; the open connection stays in the handle and is used again.
    void Prepare(const QByteArray& url) {
        if (!curl_) {
            curl_ = curl_easy_init();
            if (!curl_)
                throw EMFtpError(QStringLiteral("Nie można przygotować połączenia FTP"), TMFtpFailure::Local);
        } else {
            curl_easy_reset(curl_);
        }
        errorText_[0] = 0;
        callbackError_ = nullptr;
        direction_ = Direction::None;
        curl_easy_setopt(curl_, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl_, CURLOPT_USERNAME, settings_.User.toUtf8().constData());
        curl_easy_setopt(curl_, CURLOPT_PASSWORD, settings_.Password.toUtf8().constData());
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, long(settings_.ConnectTimeout));
        curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(settings_.TransferTimeout));
        curl_easy_setopt(curl_, CURLOPT_ACCEPTTIMEOUT_MS, long(settings_.ConnectTimeout) * 1000L);
        // A transfer that moves less than one byte a second for the whole transfer time-out has stalled.
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, long(settings_.TransferTimeout));
        curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
        if (!settings_.Passive)
            curl_easy_setopt(curl_, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Session::OnProgress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    }

    // Runs the prepared request and turns a failure into EMFtpError.
    void Perform(const QString& what) {
        const CURLcode code = curl_easy_perform(curl_);
        direction_ = Direction::None;
        if (callbackError_)
            std::rethrow_exception(std::exchange(callbackError_, nullptr));
        if (code == CURLE_OK)
            return;
        const QString detail = errorText_[0] ? QString::fromUtf8(errorText_) : QString::fromUtf8(curl_easy_strerror(code));
        auto fail = [&](const QString& text, TMFtpFailure failure, bool lost) -> EMFtpError {
            if (lost)
                Close();
            return EMFtpError(QStringLiteral("%1 (%2)").arg(text, detail), failure);
        };
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
            throw fail(QStringLiteral("Nie można połączyć się z serwerem FTP %1").arg(Where()), TMFtpFailure::Connect, true);
        case CURLE_LOGIN_DENIED:
            throw fail(QStringLiteral("Serwer FTP %1 odmówił zalogowania użytkownika %2").arg(Where(), settings_.User),
                       TMFtpFailure::Login, true);
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            throw fail(QStringLiteral("Serwer FTP %1 nie odpowiada: przekroczono czas oczekiwania (%2)").arg(Where(), what),
                       TMFtpFailure::TimedOut, true);
        case CURLE_ABORTED_BY_CALLBACK:
            throw fail(QStringLiteral("Przerwano: %1").arg(what), TMFtpFailure::Stopped, true);
        case CURLE_READ_ERROR:
        case CURLE_WRITE_ERROR:
            throw fail(QStringLiteral("Błąd pliku lokalnego: %1").arg(what), TMFtpFailure::Local, false);
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_FTP_COULDNT_USE_REST:
            throw fail(QStringLiteral("Serwer FTP %1 odrzucił polecenie: %2").arg(Where(), what), TMFtpFailure::Remote, false);
        default:
            // Anything else (a broken connection, an unexpected reply) leaves the connection in doubt.
            throw fail(QStringLiteral("Błąd połączenia z serwerem FTP %1: %2").arg(Where(), what), TMFtpFailure::Connect, true);
        }
    }

    void RequireConnection() const {
        if (!connected_)
            throw EMFtpError(QStringLiteral("Brak połączenia z serwerem FTP %1").arg(Where()), TMFtpFailure::Connect);
    }

    // Sends commands in the current folder: libcurl enters the folder, then sends them after the (empty)
    // transfer; a refused command fails the request.
    void Commands(const QStringList& commands, const QString& what) {
        RequireConnection();
        for (const QString& command : commands) {
            // A line break inside a name would smuggle a command of its own onto the control connection.
            if (HasFtpLineBreak(command))
                throw EMFtpError(QStringLiteral("Niedozwolony znak końca wiersza w nazwie pliku"), TMFtpFailure::Local);
        }
        Prepare(Url());
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        curl_slist* list = nullptr;
        for (const QString& command : commands)
            list = curl_slist_append(list, command.toUtf8().constData());
        curl_easy_setopt(curl_, CURLOPT_POSTQUOTE, list);
        struct Free { curl_slist* l; ~Free() { curl_slist_free_all(l); } } free{list};
        Perform(what);
    }
};

TMFtpClient::TMFtpClient(TMFtpSettings settings) : session_(std::make_unique<Session>(std::move(settings))) {}

TMFtpClient::~TMFtpClient() = default;

void TMFtpClient::SetProgress(TProgress handler) { session_->progress_ = std::move(handler); }

void TMFtpClient::SetStop(TStop stop) { session_->stop_ = std::move(stop); }

void TMFtpClient::Connect() {
    Session& s = *session_;
    s.Close();
    s.folder_.clear();
    const auto refuse = [](const QString& what) {
        return EMFtpError(QStringLiteral("Niedozwolony znak (CR, LF lub NUL) w ustawieniu FTP: %1").arg(what),
                          TMFtpFailure::Local);
    };
    if (HasFtpLineBreak(s.settings_.Host))
        throw refuse(QStringLiteral("serwer"));
    if (HasFtpLineBreak(s.settings_.User))
        throw refuse(QStringLiteral("użytkownik"));
    if (HasFtpLineBreak(s.settings_.Password))
        throw refuse(QStringLiteral("hasło"));
    s.Prepare(s.Url());
    // Only the connection, the greeting and the login: no folder is entered, nothing is transferred.
    curl_easy_setopt(s.curl_, CURLOPT_NOBODY, 1L);
    s.Perform(QStringLiteral("logowanie"));
    s.connected_ = true;
}

void TMFtpClient::Disconnect() noexcept { session_->Close(); }

bool TMFtpClient::Connected() const { return session_->connected_; }

void TMFtpClient::ChangeDir(const QString& folder) {
    Session& s = *session_;
    s.RequireConnection();
    if (HasFtpLineBreak(folder))
        throw EMFtpError(QStringLiteral("Niedozwolony znak (CR, LF lub NUL) w nazwie katalogu FTP"), TMFtpFailure::Local);
    const QString previous = s.folder_;
    s.folder_ = folder == QLatin1String("./") ? QString() : folder;
    try {
        s.Prepare(s.Url());
        curl_easy_setopt(s.curl_, CURLOPT_NOBODY, 1L);
        s.Perform(QStringLiteral("zmiana katalogu na %1").arg(folder));
    } catch (...) {
        s.folder_ = previous;
        throw;
    }
}

QString TMFtpClient::CurrentDir() const { return session_->folder_; }

QStringList TMFtpClient::List() {
    Session& s = *session_;
    s.RequireConnection();
    QByteArray listing;
    s.Prepare(s.Url());
    curl_easy_setopt(s.curl_, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(s.curl_, CURLOPT_WRITEFUNCTION, &WriteToBuffer);
    curl_easy_setopt(s.curl_, CURLOPT_WRITEDATA, &listing);
    s.Perform(QStringLiteral("lista plików"));
    QStringList names;
    for (QByteArray line : listing.split('\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            names << QString::fromUtf8(line);
    }
    return names;
}

qint64 TMFtpClient::Size(const QString& name) {
    Session& s = *session_;
    s.RequireConnection();
    s.Prepare(s.Url(name));
    curl_easy_setopt(s.curl_, CURLOPT_NOBODY, 1L);
    s.Perform(QStringLiteral("rozmiar pliku %1").arg(name));
    curl_off_t size = -1;
    curl_easy_getinfo(s.curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    if (size < 0)
        throw EMFtpError(QStringLiteral("Serwer FTP %1 nie podał rozmiaru pliku %2").arg(s.Where(), name), TMFtpFailure::Remote);
    return qint64(size);
}

void TMFtpClient::Put(const QString& localPath, const QString& remoteName) {
    Session& s = *session_;
    s.RequireConnection();
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        throw EMFtpError(QStringLiteral("Nie można odczytać pliku %1").arg(localPath), TMFtpFailure::Local);
    s.Prepare(s.Url(remoteName));
    curl_easy_setopt(s.curl_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.curl_, CURLOPT_READFUNCTION, &ReadFromFile);
    curl_easy_setopt(s.curl_, CURLOPT_READDATA, &file);
    curl_easy_setopt(s.curl_, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    s.direction_ = Session::Direction::Up;
    s.Perform(QStringLiteral("wysyłanie pliku %1").arg(remoteName));
}

void TMFtpClient::Get(const QString& remoteName, const QString& localPath, qint64 maxBytes) {
    Session& s = *session_;
    s.RequireConnection();
    QFile file(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EMFtpError(QStringLiteral("Nie można zapisać pliku %1").arg(localPath), TMFtpFailure::Local);
    TDownload download{&file, maxBytes};
    try {
        s.Prepare(s.Url(remoteName));
        curl_easy_setopt(s.curl_, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(s.curl_, CURLOPT_WRITEDATA, &download);
        s.direction_ = Session::Direction::Down;
        try {
            s.Perform(QStringLiteral("pobieranie pliku %1").arg(remoteName));
        } catch (const EMFtpError&) {
            if (!download.TooLarge)
                throw;
            // The rest of the file is still on its way: the connection cannot carry another command.
            s.Close();
            throw EMFtpError(QStringLiteral("Plik %1 jest większy niż %2 B").arg(remoteName).arg(maxBytes),
                             TMFtpFailure::Local);
        }
        if (!file.flush())
            throw EMFtpError(QStringLiteral("Nie można zapisać pliku %1").arg(localPath), TMFtpFailure::Local);
    } catch (...) {
        file.remove();
        throw;
    }
}

void TMFtpClient::Rename(const QString& oldName, const QString& newName) {
    session_->Commands({QStringLiteral("RNFR ") + oldName, QStringLiteral("RNTO ") + newName},
                       QStringLiteral("zmiana nazwy pliku %1 na %2").arg(oldName, newName));
}

void TMFtpClient::Delete(const QString& name) {
    session_->Commands({QStringLiteral("DELE ") + name}, QStringLiteral("usunięcie pliku %1").arg(name));
}
