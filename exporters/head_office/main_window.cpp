// exporters/head_office/main_window.cpp
#include "exporters/head_office/main_window.h"

#include "exporters/head_office/chain_code_editor.h"
#include "exporters/head_office/shop_daily_file_queries.h"
#include "exporters/head_office/shop_list.h"
#include "exporters/service_engine/ftp_transfer.h"
#include "exporters/service_engine/text_helpers.h"
#include "exporters/shared_window/folder_picker.h"
#include "exporters/shared_window/form_bases.h"
#include "exporters/shared_window/ftp_progress_window.h"
#include "exporters/shared_window/library_windows.h"
#include "exporters/shared_window/settings_tabs.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/message_box.h"
#include "platform/system/exe_version.h"
#include "platform/system/single_instance.h"
#include "platform/widgets/application.h"
#include "platform/widgets/status_button_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace morvan {

namespace {

constexpr int kExporterApplication = 4;
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 561;
constexpr int kStartTimerMs = 1000;

QString DayFilePrefix(const QString& code, TDateTime day) {
    return QStringLiteral("PSHD_%1_HD0001_%2_").arg(code, QDateFromDateTime(day).toString(QStringLiteral("yyyyMMdd")));
}

}  // namespace

// --- the session ---------------------------------------------------------------------------------------------

std::unique_ptr<TShopSession> TShopSession::Open(const QString& database, const QString& user,
                                                 const TDailyFileLog& log, const TDailyFileClock& clock) {
    std::unique_ptr<TShopSession> session(new TShopSession);
    session->db_ = std::make_unique<TORXBazaDanych>(kExporterApplication, TMExeVersion::GetFileVersion(), 0);
    session->db_->PolaczBezOkna(database, user, true);
    if (!session->db_->GetPolaczenieAktywne())
        return nullptr;
    session->wykazy_ = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, session->db_.get(), nullptr);
    session->wykazy_->WczytajParametry();
    session->writer_ = std::make_unique<TDailyFileWriter>(*session->db_, log);
    if (clock)
        session->writer_->SetClock(clock);
    return session;
}

TShopSession::~TShopSession() {
    // What lives on the connection goes before it.
    writer_.reset();
    wykazy_.reset();
    if (db_)
        db_->Odlacz();
}

// --- the window ----------------------------------------------------------------------------------------------

Tfrm_main::Tfrm_main(const QStringList& items, const QString& folder, TServiceClock& clock)
    : clock_(clock), items_(items), folder_(folder) {
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("Morvan"));
    setFont(ExporterFont());
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TSEksport = new QWidget(PageControl);
    TSEksport->setObjectName(QStringLiteral("TSEksport"));
    auto* exportLayout = new QVBoxLayout(TSEksport);
    exportLayout->setContentsMargins(0, 0, 0, 0);
    ExportPage = new TExportSettingsPage(TSEksport);
    ExportPage->setObjectName(QStringLiteral("ExportPage"));
    // A head office has no warehouses of its own to export and no chain code of its own: each shop has one.
    for (QWidget* storeOnly : std::initializer_list<QWidget*>{ExportPage->EdMagazyny, ExportPage->SBMagazyny,
                                                              ExportPage->CBIndywidualizacjaMagazynow,
                                                              ExportPage->EdKodDVL}) {
        storeOnly->hide();
    }
    for (QLabel* label : ExportPage->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text.startsWith(QStringLiteral("Lista magazynów")) || text == QLatin1String("KodDVL"))
            label->hide();
    }
    ExportPage->Zgoda(zgIlwMag)->setText(QStringLiteral("ilość w sklepie"));
    ExportPage->Zgoda(zgWartwMag)->setText(QStringLiteral("wartość w sklepie"));
    exportLayout->addWidget(ExportPage);
    auto* codesRow = new QHBoxLayout;
    auto* codesLabel = new QLabel(QStringLiteral("Kody DVL"), TSEksport);
    SBKodyDVL = new QToolButton(TSEksport);
    SBKodyDVL->setObjectName(QStringLiteral("SBKodyDVL"));
    SBKodyDVL->setText(QStringLiteral("..."));
    codesLabel->setBuddy(SBKodyDVL);
    codesRow->addWidget(codesLabel);
    codesRow->addWidget(SBKodyDVL);
    codesRow->addStretch();
    exportLayout->addLayout(codesRow);
    MStatusButtonBar = new TMStatusButtonBar(TSEksport);
    MStatusButtonBar->setObjectName(QStringLiteral("MStatusButtonBar"));
    MStatusButtonBar->AddButton(QStringLiteral("Eksport"), QStringLiteral("Eksport"), QKeyCombination(Qt::Key_F2));
    MStatusButtonBar->AddButton(QStringLiteral("Konfig"), QStringLiteral("Zap. Konfig."),
                                QKeyCombination(Qt::AltModifier, Qt::Key_F2));
    MStatusButtonBar->AddButton(QStringLiteral("Wyjscie"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape));
    MStatusButtonBar->OnButtonClick = [this](TMStatusButtonBar& sender, TMStatusButton& button, bool& handled) {
        StatBarButtonBarButtonClick(sender, button, handled);
    };
    exportLayout->addWidget(MStatusButtonBar);
    PageControl->addTab(TSEksport, QStringLiteral("Eksport"));

    TSFTP = new QWidget(PageControl);
    TSFTP->setObjectName(QStringLiteral("TSFTP"));
    auto* ftpLayout = new QVBoxLayout(TSFTP);
    ftpLayout->setContentsMargins(0, 0, 0, 0);
    FtpPage = new TFtpSettingsPage(TSFTP);
    FtpPage->setObjectName(QStringLiteral("FtpPage"));
    ftpLayout->addWidget(FtpPage);
    FtpPage->MStatusButtonBar1->OnButtonClick = [this](TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
        handled = PageControl->currentWidget() == TSFTP && button.HasName(QStringLiteral("Zapisz"));
        if (handled)
            SaveWindowConfig();
    };
    PageControl->addTab(TSFTP, QStringLiteral("FTP"));

    TSKomunikaty = new QWidget(PageControl);
    TSKomunikaty->setObjectName(QStringLiteral("TSKomunikaty"));
    auto* messagesLayout = new QVBoxLayout(TSKomunikaty);
    Memo = new QPlainTextEdit(TSKomunikaty);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    messagesLayout->addWidget(Memo);
    PageControl->addTab(TSKomunikaty, QStringLiteral("Komunikaty"));
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (PageControl->currentWidget() == TSKomunikaty)
            tray_->SetBlinking(false);
    });

    connect(ExportPage->SBKatalogEksportu, &QToolButton::clicked, this, [this] {
        QString chosen = ExportPage->EdKatalogWymiany->text();
        if (PickFolder(this, chosen))
            ExportPage->EdKatalogWymiany->setText(chosen);
    });
    connect(ExportPage->BtnUstawDateOstEksp, &QPushButton::clicked, this, [this] { BtnUstawDateOstEkspClick(); });
    connect(SBKodyDVL, &QToolButton::clicked, this, [this] { SBKodyDVLClick(); });

    tray_ = new TExporterTray(QStringLiteral("Morvan"), this);
    connect(tray_->Komunikaty, &QAction::triggered, this, [this] { KomunikatyClick(); });
    connect(tray_->Przywroc, &QAction::triggered, this, [this] { PrzywrocClick(); });
    connect(tray_->Zakoczncz, &QAction::triggered, this, [this] { ZakocznczClick(); });

    log_ = std::make_unique<TExporterWindowLog>(folder_, QLatin1String(LogFileName), Memo, clock_);
    log_->OnWritten = [this] { tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1); };
    log_->OnBlink = [this] { tray_->SetBlinking(true); };

    timer_.setInterval(TWindowCommandLine::kFirstTick);
    connect(&timer_, &QTimer::timeout, this, [this] { TimerTimer(); });
    tray_->Komunikaty->setEnabled(false);
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(false);
    schedule_ = std::make_unique<TWindowSchedule>(settings_.MaxAttempts);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartTimerMs);
    connect(&startTimer_, &QTimer::timeout, this, [this] { StartTimerTimer(); });
    startTimer_.start();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Tfrm_main::~Tfrm_main() {
    timer_.stop();
    session_.reset();
    tray_->UpdateTrayIcon(TExporterTray::Delete);
}

void Tfrm_main::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shownOnce_)
        FormShow();
}

void Tfrm_main::FormShow() {
    if (inTray_ || shownOnce_ || items_.size() >= 2) {
        shownOnce_ = true;
        return;
    }
    shownOnce_ = true;
    if (items_.size() == 1 && items_.front().trimmed().toUpper().startsWith(QLatin1String("TEST")))
        test_ = true;
    tray_->UpdateTrayIcon(TExporterTray::Add);
    if (database_.isEmpty() || !ConnectWithoutWindow()) {
        // Without names there is nothing to connect to: the user sees why in the log and closes the window.
        if (database_.isEmpty())
            WriteLog(QStringLiteral("Nie podano nazwy bazy."));
        PageControl->setCurrentWidget(TSKomunikaty);
        return;
    }
    setWindowTitle(QStringLiteral("Morvan SFTP (%1)").arg(database_));
    PageControl->setCurrentWidget(TSEksport);
}

void Tfrm_main::StartTimerTimer() {
    if (started_)
        return;
    started_ = true;
    startTimer_.stop();
    timer_.stop();
    log_->Open();
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(true);
    if (items_.size() < 2) {
        inTray_ = false;
        unattended_ = false;
        return;
    }
    inTray_ = true;
    unattended_ = true;
    try {
        settings_ = ReadWindowCommandLine(items_);
        schedule_ = std::make_unique<TWindowSchedule>(settings_.MaxAttempts);
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
        show();
        return;
    }
    if (settings_.Usage) {
        TxTools::MsgBox(QStringLiteral("Składnia: Morvan Baza=NazwaBazy Ident=NazwaUzytkownika"),
                        QStringLiteral("Informacja"), MB_OK);
        Terminate();
        return;
    }
    database_ = settings_.Database;
    user_ = settings_.User;
    test_ = settings_.Test;
    if (database_.isEmpty() || user_.isEmpty()) {
        if (test_)
            return;  // idle: no box, no tray icon, no schedule
        const bool noDatabase = database_.isEmpty();
        TxTools::MsgBox(noDatabase ? QStringLiteral("Nie podano nazwy bazy")
                                   : QStringLiteral("Nie podano nazwy użytkownika"),
                        windowTitle(), MB_OK);
        WriteLog(noDatabase ? QStringLiteral("Nie podano nazwy bazy.") : QStringLiteral("Nie podano nazwy użytkownika."));
        Terminate();
        return;
    }
    tray_->UpdateTrayIcon(TExporterTray::Add);
    hide();
    WriteLog(QStringLiteral("Uruchomiono program"));
    setWindowTitle(QStringLiteral("Morvan SFTP (%1)").arg(database_));
    timer_.setInterval(TWindowCommandLine::kFirstTick);
    timer_.start();
}

// --- connection ------------------------------------------------------------------------------------------------

TConfigStorageCentrali Tfrm_main::Storage() {
    return TConfigStorageCentrali(*config_, session_ ? &session_->Database() : nullptr,
                                  ConfigFilePath(QDir(folder_).filePath(QStringLiteral("morvan"))),
                                  [this](const QString& line) { WriteLog(line, unattended_); });
}

bool Tfrm_main::ConnectWithoutWindow() {
    if (session_)
        DisconnectWindow();
    QString problem;
    try {
        session_ = TShopSession::Open(
            database_, user_, [this](const QString& line) { WriteLog(line, unattended_); },
            [this] { return clock_.Now(); });
        if (session_) {
            if (config_) {
                config_->LoadShops();
            } else {
                config_ = std::make_unique<TKonfiguracja>(
                    [this] { return ReadShops(session_ ? session_->Wykazy() : nullptr); }, folder_);
                Storage().LoadConfig();
                const QDate today = QDateFromDateTime(TdtTools::Date(clock_.Now()));
                ExportPage->DateTimePicker1->setDate(today);
                ExportPage->DateTimePicker2->setDate(today);
                ConfigToControls();
            }
            session_->Writer().SetAlert([this](const QString& text, const QString& caption) {
                // The schedule's warnings never wait for an answer: they become blinking log lines.
                if (checking_ || !isVisible())
                    WriteLog(text, true);
                else
                    TxTools::MsgBox(text, caption, MB_OK);
            });
        }
    } catch (const std::exception& error) {
        session_.reset();
        problem = EscapeForLog(QString::fromUtf8(error.what()), 1000);
    }
    if (!session_) {
        QString line = QStringLiteral("Nie udało się połączyć z bazą %1").arg(database_);
        if (!problem.isEmpty())
            line += QStringLiteral(": ") + problem;
        WriteLog(line, unattended_);
        return false;
    }
    WriteLog(QStringLiteral("Połączono się z bazą %1").arg(database_));
    return true;
}

void Tfrm_main::DisconnectWindow() {
    if (!session_)
        return;
    session_.reset();
    WriteLog(QStringLiteral("Rozłączono się z bazą %1").arg(database_));
}

void Tfrm_main::TimerTimer() {
    timer_.stop();
    if (timer_.interval() == TWindowCommandLine::kFirstTick) {
        timer_.setInterval(settings_.FirstConnectionDelayMs);
        timer_.start();
        return;
    }
    if (ConnectWithoutWindow()) {
        checking_ = true;
        try {
            RunScheduleCheck();
        } catch (const std::exception& error) {
            WriteLog(EscapeForLog(QString::fromUtf8(error.what()), 1000), unattended_);
        }
        checking_ = false;
        DisconnectWindow();
    }
    timer_.setInterval(schedule_->AtRetryPeriod() ? settings_.RetryPeriodMs : settings_.CheckPeriodMs);
    timer_.start();
}

// --- settings --------------------------------------------------------------------------------------------------

void Tfrm_main::ConfigToControls() {
    if (!config_)
        return;
    ::TKonfiguracja& c = config_->Ogolne;
    c.EksportDir = ExchangeFolderWithoutSlash(c.EksportDir);
    ExportPage->ShowStoreValues(c.Zgody, QString(), c.Serwis_IT, c.DataOstEksp);
    ExportPage->CBAutoStart->setChecked(c.AutoStart != 0);
    ExportPage->CBKonfigZPliku->setChecked(c.KonfigZPliku != 0);
    ExportPage->CBZapisKonfig->setCurrentIndex(c.ZapisKonfig >= 0 && c.ZapisKonfig <= 2 ? c.ZapisKonfig : -1);
    ExportPage->EdKatalogWymiany->setText(c.EksportDir);
    ExportPage->CSGodzEdit->setValue(c.Godz);
    ExportPage->CSMinEdit->setValue(c.Min);
    FtpPage->ShowFtp(c.KonfigFTP);
}

void Tfrm_main::ControlsToConfig() {
    if (!config_)
        return;
    ::TKonfiguracja& c = config_->Ogolne;
    QString unusedCode;
    ExportPage->TakeStoreValues(c.Zgody, unusedCode, c.Serwis_IT);
    c.AutoStart = ExportPage->CBAutoStart->isChecked() ? 1 : 0;
    c.KonfigZPliku = ExportPage->CBKonfigZPliku->isChecked() ? 1 : 0;
    if (ExportPage->CBZapisKonfig->currentIndex() >= 0)
        c.ZapisKonfig = ExportPage->CBZapisKonfig->currentIndex();
    c.EksportDir = ExchangeFolderWithoutSlash(ExportPage->EdKatalogWymiany->text());
    if (!c.SettingsRefused) {
        c.Godz = static_cast<quint16>(ExportPage->CSGodzEdit->value());
        c.Min = static_cast<quint16>(ExportPage->CSMinEdit->value());
    }
    FtpPage->TakeFtp(c.KonfigFTP);
    c.KonfigFTP.LocalFolder = c.EksportDir;
}

bool Tfrm_main::SaveWindowConfig() {
    const bool connectedHere = !session_;
    if (connectedHere && !ConnectWithoutWindow())
        return false;
    bool saved = false;
    try {
        ControlsToConfig();
        Storage().SaveConfig(config_->Ogolne.ZapisKonfig);
        saved = true;
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("Błąd zapisu konfiguracji: ") + EscapeForLog(QString::fromUtf8(error.what()), 1000),
                 unattended_);
    }
    if (connectedHere)
        DisconnectWindow();
    return saved;
}

void Tfrm_main::BtnUstawDateOstEkspClick() {
    QDateEdit* picker = ExportPage->DataOstatniegoEksportu;
    if (!picker->isEnabled()) {
        ExportPage->BtnUstawDateOstEksp->setText(QStringLiteral("Zapisz"));
        picker->setEnabled(true);
        return;
    }
    ExportPage->BtnUstawDateOstEksp->setText(QStringLiteral("Ustaw"));
    picker->setEnabled(false);
    if (!config_)
        return;
    config_->Ogolne.DataOstEksp = ExportPage->ShownLastDay();
    config_->Ogolne.KeptValues.remove(QStringLiteral("ParDataOstEksp"));
    shopDays_.clear();
    SaveWindowConfig();
}

void Tfrm_main::SBKodyDVLClick() {
    if (!ConnectWithoutWindow())
        return;
    {
        TEdParametrySklMag editor(this, *config_);
        editor.exec();
    }
    DisconnectWindow();
}

// --- export ----------------------------------------------------------------------------------------------------

int Tfrm_main::ShopDay(int shopId) const {
    return std::max(config_->Ogolne.DataOstEksp, shopDays_.value(shopId));
}

void Tfrm_main::RecordShopDay(const QString& storeCode, int shopId, TDateTime day) {
    // A retried file is known by its name, which carries the shop's code.
    std::vector<int> shops;
    if (shopId >= 0) {
        shops.push_back(shopId);
    } else {
        for (const TShopEntry& shop : config_->GetShops())
            if (config_->GetShopCode(shop.Id) == storeCode)
                shops.push_back(shop.Id);
    }
    const int whole = static_cast<int>(TdtTools::Date(day));
    for (const int id : shops)
        shopDays_[id] = std::max(shopDays_.value(id), whole);
    // The head office's day moves on once every shop of the check has sent it.
    int common = whole;
    for (const int id : checkedShops_)
        common = std::min(common, ShopDay(id));
    if (common <= config_->Ogolne.DataOstEksp)
        return;
    config_->Ogolne.DataOstEksp = common;
    config_->Ogolne.KeptValues.remove(QStringLiteral("ParDataOstEksp"));
    ExportPage->ShowLastDay(common);
    Storage().SaveConfig(config_->Ogolne.ZapisKonfig);
}

QString Tfrm_main::BuildShopFile(int shopId, const QString& code, TDateTime day, TDateTime today) {
    const ::TKonfiguracja& c = config_->Ogolne;
    TDailyFileSettings settings;
    settings.EksportDir = c.EksportDir;
    settings.KodSklepu = code;
    settings.Zgody = c.Zgody;
    settings.Wersja = TMExeVersion::GetFileVersion();
    settings.NazwaSklepu = QStringLiteral("%1 (id %2)").arg(config_->GetShopName(shopId)).arg(shopId);
    TDailyFileWriter& writer = session_->Writer();
    writer.SetQueries(std::make_unique<TShopDailyFileQueries>(shopId));
    const TDailyFileResult result = writer.Build(day, today, settings);
    if (!result.Ok)
        return {};
    // A rebuilt shop and day replaces its older file: one file waits per shop and day, and nothing goes twice.
    const QFileInfo built(result.Path);
    QDir folder = built.dir();
    const QString prefix = DayFilePrefix(code, day);
    for (const QString& name : folder.entryList({prefix + QStringLiteral("??????.DAT")}, QDir::Files))
        if (name != built.fileName())
            folder.remove(name);
    return result.Path;
}

bool Tfrm_main::SendShopFile(const QString& path, const QString& code) {
    // The shop's own code fetches the shop's own requests only; the empty code would fetch every store's.
    TKonfigFTP ftp = BuildFtpSettings(config_->Ogolne, code);
    TFtpResult result;
    ResetFtpResult(result);
    try {
        if (unattended_ || checking_)
            FtpSendFile(nullptr, path, result, std::move(ftp), [this](const QString& line) { WriteLog(line); });
        else
            SendFileWithProgress(path, &result, std::move(ftp));
    } catch (const std::exception& error) {
        WriteLog(EscapeForLog(QString::fromUtf8(error.what()), 1000), unattended_);
        result.ResultCode = kFtpFailed;
    }
    const bool failed = result.ResultCode != kFtpDone;
    WriteLog(FtpOutcomeText(result, path), unattended_ && failed);
    if (result.RequestsFound > 0)
        WriteLog(FtpRequestsText(result), unattended_ && failed);
    return !failed;
}

class Tfrm_main::TScheduleHost : public TScheduleWindow {
public:
    explicit TScheduleHost(Tfrm_main& window) : window_(window) {}
    QString BuildDayFile(const TScheduleStore& store, TDateTime day, TDateTime today) override {
        return window_.BuildShopFile(store.MagId, store.StoreCode, day, today);
    }
    bool SendFile(const QString& path, const TScheduleStore& store) override {
        lastCode_ = store.StoreCode;
        lastShop_ = store.MagId;
        return window_.SendShopFile(path, store.StoreCode);
    }
    void RecordDay(int, TDateTime day) override { window_.RecordShopDay(lastCode_, lastShop_, day); }
    void Log(const QString& text, bool news) override { window_.WriteLog(text, news && window_.unattended_); }
    void SetTrayItemsEnabled(bool enabled) override {
        window_.tray_->Przywroc->setEnabled(enabled);
        window_.tray_->Zakoczncz->setEnabled(enabled);
    }
    void ShowFinalFailure() override { window_.ShowFinalFailure(); }

private:
    Tfrm_main& window_;
    QString lastCode_;
    int lastShop_ = -1;
};

std::vector<TScheduleStore> Tfrm_main::ScheduleStores() {
    const ::TKonfiguracja& c = config_->Ogolne;
    std::vector<TScheduleStore> stores;
    checkedShops_.clear();
    for (const TShopEntry& shop : config_->GetShops()) {
        const QString code = config_->GetShopCode(shop.Id);
        if (code.isEmpty() || !IsValidChainCode(code)) {
            // Nothing is built, sent or fetched for it; the other shops go on.
            WriteLog(QStringLiteral("Sklep %1 (id %2) nie ma prawidłowego kodu DVL „%3”: pominięto go")
                         .arg(EscapeForLog(shop.Nazwa, 200))
                         .arg(shop.Id)
                         .arg(EscapeForLog(code, 80)),
                     unattended_);
            continue;
        }
        TScheduleStore store;
        store.MagId = shop.Id;
        store.StoreCode = code;
        store.Decision.LastExportedDay = ShopDay(shop.Id);
        store.Decision.Hour = c.Godz;
        store.Decision.Minute = c.Min;
        store.Decision.ExportDir = c.EksportDir;
        store.Decision.StoreCode = code;
        stores.push_back(store);
        checkedShops_.push_back(shop.Id);
    }
    return stores;
}

void Tfrm_main::RunScheduleCheck() {
    // What the controls show at the check's start is what its files carry.
    ControlsToConfig();
    if (!config_->Ogolne.CanRunStore(-1)) {
        WriteLog(QStringLiteral("Nieprawidłowa wartość w konfiguracji: sklepy nie będą eksportowane do czasu jej "
                                "poprawienia"),
                 unattended_);
        return;
    }
    if (!QFileInfo(config_->Ogolne.EksportDir).isDir()) {
        WriteLog(QStringLiteral("Nie znaleziono katalogu ") + EscapeForLog(config_->Ogolne.EksportDir, 1000),
                 true);
        return;
    }
    TScheduleHost host(*this);
    schedule_->Check(host, ScheduleStores(), clock_.Now());
}

void Tfrm_main::ExportRange() {
    const bool connectedHere = !session_;
    if (connectedHere && !ConnectWithoutWindow())
        return;
    timer_.stop();
    ControlsToConfig();
    const TDateTime today = TdtTools::Date(clock_.Now());
    const int first = static_cast<int>(DateTimeFromQDate(ExportPage->DateTimePicker1->date()));
    const int last = static_cast<int>(DateTimeFromQDate(ExportPage->DateTimePicker2->date()));
    const std::vector<TScheduleStore> stores = ScheduleStores();
    for (int day = first; day <= last && day < today; ++day) {
        bool complete = true;
        for (const TScheduleStore& store : stores) {
            const QString path = BuildShopFile(store.MagId, store.StoreCode, day, today);
            if (path.isEmpty() || !SendShopFile(path, store.StoreCode)) {
                complete = false;
                continue;
            }
            RecordShopDay(store.StoreCode, store.MagId, day);
        }
        if (!complete)
            break;  // the day is not recorded; the days after it wait
    }
    if (connectedHere)
        DisconnectWindow();
    if (inTray_)
        timer_.start();
}

void Tfrm_main::ShowFinalFailure() {
    inTray_ = false;
    tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1);
    tray_->Przywroc->setEnabled(false);
    tray_->Zakoczncz->setEnabled(true);
    PageControl->setCurrentWidget(TSKomunikaty);
    show();
    raise();
}

// --- log, tray and closing -------------------------------------------------------------------------------------

void Tfrm_main::WriteLog(const QString& text, bool blink) { log_->Write(text, blink); }

void Tfrm_main::UpdateTrayItems() {
    tray_->Komunikaty->setEnabled(log_->MemoLines().size() > 1);
    tray_->Przywroc->setEnabled(true);
    tray_->Zakoczncz->setEnabled(true);
}

void Tfrm_main::KomunikatyClick() {
    tray_->SetBlinking(false);
    PageControl->setCurrentWidget(TSKomunikaty);
    inTray_ = false;
    show();
}

void Tfrm_main::PrzywrocClick() {
    inTray_ = false;
    timer_.stop();
    UpdateTrayItems();
    PageControl->setCurrentWidget(TSEksport);
    show();
    raise();
    if (schedule_->FailedSends() == 0)
        return;
    const QString name = QFileInfo(schedule_->WaitingFile()).fileName();
    const int failed = schedule_->FailedSends();
    const QString text =
        failed == 1 ? QStringLiteral("Plik %1 czeka na wysłanie. Pierwsza próba była nieudana").arg(name)
        : failed <= 4 ? QStringLiteral("Plik %1 czeka na wysłanie. %2 próby były nieudane").arg(name).arg(failed)
                      : QStringLiteral("Plik %1 czeka na wysłanie. %2 prób było nieudanych").arg(name).arg(failed);
    TxTools::MsgBox(text, QStringLiteral("Informacja"), MB_OK);
}

void Tfrm_main::ZakocznczClick() {
    if (TxTools::MsgBox(QStringLiteral("Czy rzeczywiście zamknąć program?"), QStringLiteral("UWAGA"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        Terminate();
}

void Tfrm_main::StatBarButtonBarButtonClick(TMStatusButtonBar&, TMStatusButton& button, bool& handled) {
    handled = true;
    if (PageControl->currentWidget() != TSEksport || inTray_)
        return;
    if (button.HasName(QStringLiteral("Wyjscie"))) {
        close();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (button.HasName(QStringLiteral("Konfig")))
            SaveWindowConfig();
        else if (button.HasName(QStringLiteral("Eksport")))
            ExportRange();
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
    }
    QApplication::restoreOverrideCursor();
}

void Tfrm_main::Terminate() {
    closeAllowed_ = true;
    timer_.stop();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void Tfrm_main::HideInTray() {
    inTray_ = true;
    unattended_ = true;
    DisconnectWindow();
    tray_->UpdateTrayIcon(TExporterTray::Add);
    hide();
    if (!timer_.isActive())
        timer_.start();
    UpdateTrayItems();
}

bool Tfrm_main::FormCloseQuery() {
    if (closeAllowed_ || inTray_) {
        timer_.stop();
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return true;
    }
    HideInTray();
    return false;
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// --- the program ---------------------------------------------------------------------------------------------

int MorvanMain(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    try {
        TMSingleInstance instance(QStringLiteral("Morvan"));
        switch (instance.Acquire()) {
        case TMSingleInstance::TResult::Failed:
            TxTools::MsgBox(QStringLiteral("Błąd utworzenia mutex"), QStringLiteral("Morvan"), MB_OK);
            return 0;
        case TMSingleInstance::TResult::AlreadyRunning:
            TxTools::MsgBox(QStringLiteral("Aplikacja jest już uruchomiona"), QStringLiteral("Morvan"), MB_OK);
            return 0;
        case TMSingleInstance::TResult::Acquired:
            break;
        }
        TMApplication application(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        ZainstalujOknaBiblioteki();
        Tfrm_main window(arguments, ProgramDirectory());
        if (arguments.size() < 2)
            window.show();
        return application.exec();
    } catch (const std::exception& error) {
        EMException::ShowExceptionNow(&error);
        return 0;
    }
}

}  // namespace morvan
