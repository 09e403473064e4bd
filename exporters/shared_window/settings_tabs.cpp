// exporters/shared_window/settings_tabs.cpp
#include "exporters/shared_window/settings_tabs.h"

#include "platform/foundation/date_time.h"
#include "platform/widgets/status_button_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kDefaultFtpPort = 21;
constexpr int kMaxPort = 65535;

struct TConsentControl {
    const char* name;
    const char* caption;
};

// In the order of TZgoda (the file's order), with the window's names and captions.
constexpr std::array<TConsentControl, kZgodyCount> kConsentControls = {{
    {"CBCenySprzedazy", "ceny sprzedaży"},
    {"CBIloscWMag", "ilość w magazynie"},
    {"CBWartWMag", "wartość w magazynie"},
    {"CBDzWartZakwCenZak", "dzienna wartość zakupu w cenach zakupu"},
    {"CBDzWartSprzwCenZak", "dzienna wartość sprzedaży w cenach zakupu"},
    {"CBDzWartSprzwCenSprz", "dzienna wartość sprzedaży w cenach spzedaży"},
    {"CBDzLiczbaPar", "dzienna liczba paragonów"},
    {"CBSrLiczbaPLUnaPar", "średnia liczba PLU na paragonie"},
    {"CBSrWartPar", "średnia wartość paragonu"},
    {"CBNIPKontr", "NIP dostawcy"},
}};

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit* DatePicker(QWidget* parent, const char* name) {
    auto* picker = Named(new QDateEdit(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    picker->setDate(QDate::currentDate());
    return picker;
}

// The pages hold many controls in a window of fixed height: groups without spare room.
template <typename TLayout>
TLayout* Tight(TLayout* layout) {
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    return layout;
}

QToolButton* FolderButton(QWidget* parent, const char* name) {
    auto* button = Named(new QToolButton(parent), name);
    button->setText(QStringLiteral("..."));
    return button;
}

}  // namespace

// --- "Eksport" ---------------------------------------------------------------------------------------------------

TExportSettingsPage::TExportSettingsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    auto* manual = Named(new QGroupBox(QStringLiteral("Daty eksportu 'ręcznego'"), this), "GBDatyEksportu");
    auto* manualLayout = Tight(new QHBoxLayout(manual));
    DateTimePicker1 = DatePicker(manual, "DateTimePicker1");
    DateTimePicker2 = DatePicker(manual, "DateTimePicker2");
    manualLayout->addWidget(new QLabel(QStringLiteral("'ręcznie' od"), manual));
    manualLayout->addWidget(DateTimePicker1);
    manualLayout->addWidget(new QLabel(QStringLiteral("'ręcznie' do"), manual));
    manualLayout->addWidget(DateTimePicker2);
    manualLayout->addStretch();
    layout->addWidget(manual);

    auto* parameters = Named(new QGroupBox(QStringLiteral("Parametry eksportu"), this), "GBParametryEksportu");
    auto* grid = Tight(new QGridLayout(parameters));
    grid->addWidget(new QLabel(QStringLiteral("Lokalny katalog wymiany danych"), parameters), 0, 0, 1, 4);
    EdKatalogWymiany = Named(new QLineEdit(parameters), "EdKatalogWymiany");
    SBKatalogEksportu = FolderButton(parameters, "SBKatalogEksportu");
    grid->addWidget(EdKatalogWymiany, 1, 0, 1, 3);
    grid->addWidget(SBKatalogEksportu, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Eksportuj dane bieżące każdego dnia po godz."), parameters), 2, 0);
    CSGodzEdit = Named(new QSpinBox(parameters), "CSGodzEdit");
    // 24 is stored for "never at an hour" (only catch-up and requests): shown and saved back as it is.
    CSGodzEdit->setRange(0, 24);
    CSGodzEdit->setValue(20);
    CSMinEdit = Named(new QSpinBox(parameters), "CSMinEdit");
    CSMinEdit->setRange(0, 59);
    CSGodzEdit->setMaximumWidth(60);
    CSMinEdit->setMaximumWidth(60);
    auto* time = new QHBoxLayout;
    time->addWidget(CSGodzEdit);
    time->addWidget(new QLabel(QStringLiteral(":"), parameters));
    time->addWidget(CSMinEdit);
    time->addStretch();
    grid->addLayout(time, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Lista magazynów uwzględnianych  podczas eksportu"), parameters), 3, 0,
                    1, 4);
    EdMagazyny = Named(new QLineEdit(parameters), "EdMagazyny");
    EdMagazyny->setReadOnly(true);
    SBMagazyny = FolderButton(parameters, "SBMagazyny");
    grid->addWidget(EdMagazyny, 4, 0, 1, 3);
    grid->addWidget(SBMagazyny, 4, 3);
    layout->addWidget(parameters);

    auto* other = Named(new QGroupBox(QStringLiteral("Inne"), this), "GBInne");
    auto* otherLayout = Tight(new QGridLayout(other));
    otherLayout->addWidget(new QLabel(QStringLiteral("Zapisuj konfigurację"), other), 0, 0);
    CBZapisKonfig = Named(new QComboBox(other), "CBZapisKonfig");
    CBZapisKonfig->addItems({QStringLiteral("do bazy i do pliku"), QStringLiteral("tylko do bazy"),
                             QStringLiteral("tylko do pliku")});
    otherLayout->addWidget(CBZapisKonfig, 0, 1);
    CBAutoStart = Named(new QCheckBox(QStringLiteral("Uruchamiaj program podczas startu systemu"), other),
                        "CBAutoStart");
    CBKonfigZPliku = Named(new QCheckBox(QStringLiteral("Czytaj konfigurację z pliku"), other), "CBKonfigZPliku");
    CBIndywidualizacjaMagazynow = Named(new QCheckBox(QStringLiteral("Indywidualizacja magazynów"), other),
                                        "CBIndywidualizacjaMagazynow");
    otherLayout->addWidget(CBKonfigZPliku, 0, 2);
    otherLayout->addWidget(CBAutoStart, 1, 0, 1, 2);
    otherLayout->addWidget(CBIndywidualizacjaMagazynow, 1, 2);
    layout->addWidget(other);

    GBZgodaiInne = Named(new QGroupBox(QStringLiteral("Zgoda na eksport i inne parametry"), this), "GBZgodaiInne");
    GBZgodaiInne->setAutoFillBackground(true);
    QPalette white = GBZgodaiInne->palette();
    white.setColor(QPalette::Window, Qt::white);
    GBZgodaiInne->setPalette(white);
    auto* consentLayout = Tight(new QGridLayout(GBZgodaiInne));
    for (int flag = 0; flag < kZgodyCount; ++flag) {
        Zgody[flag] = Named(new QCheckBox(QString::fromUtf8(kConsentControls[flag].caption), GBZgodaiInne),
                            kConsentControls[flag].name);
        consentLayout->addWidget(Zgody[flag], flag % 5, flag / 5);
    }
    auto* codes = new QHBoxLayout;
    codes->addWidget(new QLabel(QStringLiteral("KodDVL"), GBZgodaiInne));
    EdKodDVL = Named(new QLineEdit(GBZgodaiInne), "EdKodDVL");
    EdKodDVL->setMaxLength(8);
    codes->addWidget(EdKodDVL);
    codes->addWidget(new QLabel(QStringLiteral("Serwis_IT"), GBZgodaiInne));
    EdSerwis_IT = Named(new QLineEdit(GBZgodaiInne), "EdSerwis_IT");
    EdSerwis_IT->setMaxLength(10);
    codes->addWidget(EdSerwis_IT);
    consentLayout->addLayout(codes, 5, 0, 1, 2);
    auto* lastDay = new QHBoxLayout;
    lastDay->addWidget(new QLabel(QStringLiteral("Data ostatniego wyeksportowanego dnia"), GBZgodaiInne));
    DataOstatniegoEksportu = DatePicker(GBZgodaiInne, "DataOstatniegoEksportu");
    DataOstatniegoEksportu->setEnabled(false);
    // Day 0 (none yet) is the picker's minimum, shown blank.
    DataOstatniegoEksportu->setMinimumDate(QDateFromDateTime(0));
    DataOstatniegoEksportu->setSpecialValueText(QStringLiteral(" "));
    lastDay->addWidget(DataOstatniegoEksportu);
    BtnUstawDateOstEksp = Named(new QPushButton(QStringLiteral("Ustaw"), GBZgodaiInne), "BtnUstawDateOstEksp");
    lastDay->addWidget(BtnUstawDateOstEksp);
    lastDay->addStretch();
    consentLayout->addLayout(lastDay, 6, 0, 1, 2);
    layout->addWidget(GBZgodaiInne);
}

void TExportSettingsPage::ShowStoreValues(const TZgody& zgody, const QString& kodDVL, const QString& serwisIT,
                                          int lastDay) {
    for (int flag = 0; flag < kZgodyCount; ++flag)
        Zgody[flag]->setChecked(zgody[flag] != 0);
    EdKodDVL->setText(kodDVL);
    EdSerwis_IT->setText(serwisIT);
    ShowLastDay(lastDay);
}

void TExportSettingsPage::TakeStoreValues(TZgody& zgody, QString& kodDVL, QString& serwisIT) const {
    for (int flag = 0; flag < kZgodyCount; ++flag)
        zgody[flag] = Zgody[flag]->isChecked() ? 1 : 0;
    kodDVL = EdKodDVL->text();
    serwisIT = EdSerwis_IT->text();
}

int TExportSettingsPage::ShownLastDay() const {
    // The picker's own "none" is its minimum date.
    if (DataOstatniegoEksportu->date() == DataOstatniegoEksportu->minimumDate())
        return 0;
    return static_cast<int>(DateTimeFromQDate(DataOstatniegoEksportu->date()));
}

void TExportSettingsPage::ShowLastDay(int day) {
    DataOstatniegoEksportu->setDate(day == 0 ? DataOstatniegoEksportu->minimumDate() : QDateFromDateTime(day));
}

// --- "FTP" -------------------------------------------------------------------------------------------------------

TFtpSettingsPage::TFtpSettingsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* server = Named(new QGroupBox(QStringLiteral("Serwer FTP"), this), "GBSerwerFTP");
    auto* grid = Tight(new QGridLayout(server));
    ed_hostFTP = Named(new QLineEdit(server), "ed_hostFTP");
    ed_userFTP = Named(new QLineEdit(server), "ed_userFTP");
    ed_hasloFTP = Named(new QLineEdit(server), "ed_hasloFTP");
    ed_hasloFTP->setEchoMode(QLineEdit::Password);
    ed_portFTP = Named(new QLineEdit(QString::number(kDefaultFtpPort), server), "ed_portFTP");
    ed_portFTP->setMaxLength(5);
    ud_portFTP = Named(new QSpinBox(server), "ud_portFTP");
    ud_portFTP->setRange(0, kMaxPort);
    ud_portFTP->setValue(kDefaultFtpPort);
    ud_portFTP->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    ud_portFTP->setMaximumWidth(20);
    cb_DomyslnyPortFTP = Named(new QCheckBox(QStringLiteral("Domyślny port FTP"), server), "cb_DomyslnyPortFTP");
    cb_DomyslnyPortFTP->setChecked(true);
    ed_folderFTP = Named(new QLineEdit(server), "ed_folderFTP");
    BtnTestPolaczenia = Named(new QPushButton(QStringLiteral("Test połączenia"), server), "BtnTestPolaczenia");
    BtnTestPolaczenia->setVisible(false);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa (adres) serwera FTP"), server), 0, 0);
    grid->addWidget(ed_hostFTP, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Użytkownik"), server), 1, 0);
    grid->addWidget(ed_userFTP, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Hasło"), server), 2, 0);
    grid->addWidget(ed_hasloFTP, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Numer portu"), server), 3, 0);
    grid->addWidget(ed_portFTP, 3, 1);
    grid->addWidget(ud_portFTP, 3, 2);
    grid->addWidget(cb_DomyslnyPortFTP, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Zdalny katalog"), server), 5, 0);
    grid->addWidget(ed_folderFTP, 5, 1, 1, 2);
    grid->addWidget(BtnTestPolaczenia, 6, 1, 1, 2);
    layout->addWidget(server);

    auto* dialUp = Named(new QGroupBox(QStringLiteral("Połączenie"), this), "GBPolaczenie");
    auto* dialLayout = Tight(new QGridLayout(dialUp));
    CbPlikPBK = Named(new QCheckBox(QStringLiteral("Wskaż plik książki adresowej (Windows NT/2000/XP)"), dialUp),
                      "CbPlikPBK");
    EdPlikPBK = Named(new QLineEdit(dialUp), "EdPlikPBK");
    SbPlikPBK = FolderButton(dialUp, "SbPlikPBK");
    cb_PbkCzyModem = Named(new QCheckBox(QStringLiteral("Połącz z Internetem za pomocą modemu"), dialUp),
                           "cb_PbkCzyModem");
    // The system has no phone book to list: the entry is typed, and the stored one stays as it is.
    Cb_PbkEntry = Named(new QComboBox(dialUp), "Cb_PbkEntry");
    Cb_PbkEntry->setEditable(true);
    LblUzytkownikPbk = Named(new QLabel(QStringLiteral("Użytkownik"), dialUp), "LblUzytkownikPbk");
    ed_UzytkownikPbk = Named(new QLineEdit(dialUp), "ed_UzytkownikPbk");
    LblHasloPbk = Named(new QLabel(QStringLiteral("Hasło"), dialUp), "LblHasloPbk");
    ed_HasloPbk = Named(new QLineEdit(dialUp), "ed_HasloPbk");
    ed_HasloPbk->setEchoMode(QLineEdit::Password);
    dialLayout->addWidget(CbPlikPBK, 0, 0, 1, 3);
    dialLayout->addWidget(EdPlikPBK, 1, 0, 1, 2);
    dialLayout->addWidget(SbPlikPBK, 1, 2);
    dialLayout->addWidget(cb_PbkCzyModem, 2, 0, 1, 3);
    dialLayout->addWidget(Cb_PbkEntry, 3, 0, 1, 3);
    dialLayout->addWidget(LblUzytkownikPbk, 4, 0);
    dialLayout->addWidget(ed_UzytkownikPbk, 4, 1, 1, 2);
    dialLayout->addWidget(LblHasloPbk, 5, 0);
    dialLayout->addWidget(ed_HasloPbk, 5, 1, 1, 2);
    layout->addWidget(dialUp);
    layout->addStretch();

    MStatusButtonBar1 = Named(new TMStatusButtonBar(this), "MStatusButtonBar1");
    MStatusButtonBar1->AddButton(QStringLiteral("Zapisz"), QStringLiteral("Zapisz"), QKeyCombination(Qt::Key_F2));
    layout->addWidget(MStatusButtonBar1);

    // The up-down moves the port shown in the edit; the edit's text is what is stored.
    connect(ud_portFTP, &QSpinBox::valueChanged, this,
            [this](int value) { ed_portFTP->setText(QString::number(value)); });
    connect(cb_DomyslnyPortFTP, &QCheckBox::toggled, this, [this] { DefaultPortClick(); });
    connect(CbPlikPBK, &QCheckBox::toggled, this, [this] { PhoneBookClick(); });
    connect(cb_PbkCzyModem, &QCheckBox::toggled, this, [this] { ModemClick(); });
    DefaultPortClick();
    PhoneBookClick();
    ModemClick();
}

void TFtpSettingsPage::DefaultPortClick() {
    const bool fixed = cb_DomyslnyPortFTP->isChecked();
    if (fixed)
        ed_portFTP->setText(QString::number(kDefaultFtpPort));
    ed_portFTP->setEnabled(!fixed);
    ud_portFTP->setEnabled(!fixed);
}

void TFtpSettingsPage::PhoneBookClick() {
    EdPlikPBK->setEnabled(CbPlikPBK->isChecked());
    SbPlikPBK->setEnabled(CbPlikPBK->isChecked());
}

void TFtpSettingsPage::ModemClick() {
    const bool modem = cb_PbkCzyModem->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{Cb_PbkEntry, ed_UzytkownikPbk, ed_HasloPbk,
                                                            LblUzytkownikPbk, LblHasloPbk})
        control->setEnabled(modem);
}

void TFtpSettingsPage::ShowFtp(const TKonfigFTP& ftp) {
    ed_hostFTP->setText(ftp.Server);
    ed_userFTP->setText(ftp.User);
    ed_hasloFTP->setText(ftp.Password);
    ud_portFTP->setValue(ftp.Port);
    // The stored port is shown as it is, also one the up-down cannot reach.
    ed_portFTP->setText(QString::number(ftp.Port));
    cb_DomyslnyPortFTP->setChecked(ftp.UseDefaultPort != 0);
    ed_folderFTP->setText(ftp.RemoteFolder);
    cb_PbkCzyModem->setChecked(ftp.DialUp != 0);
    EdPlikPBK->setText(ftp.PhoneBookFile);
    CbPlikPBK->setChecked(ftp.UsePhoneBookFile != 0);
    Cb_PbkEntry->setCurrentText(ftp.PhoneBookEntry);
    ed_UzytkownikPbk->setText(ftp.DialUpUser);
    ed_HasloPbk->setText(ftp.DialUpPassword);
    DefaultPortClick();
}

void TFtpSettingsPage::TakeFtp(TKonfigFTP& ftp) const {
    ftp.Server = ed_hostFTP->text();
    ftp.User = ed_userFTP->text();
    ftp.Password = ed_hasloFTP->text();
    ftp.UseDefaultPort = cb_DomyslnyPortFTP->isChecked() ? 1 : 0;
    ftp.Port = ftp.UseDefaultPort ? kDefaultFtpPort : PortFromText(ed_portFTP->text());
    ftp.Passive = 1;
    ftp.RemoteFolder = ed_folderFTP->text();
    ftp.DialUp = cb_PbkCzyModem->isChecked() ? 1 : 0;
    ftp.UsePhoneBookFile = CbPlikPBK->isChecked() ? 1 : 0;
    ftp.PhoneBookFile = EdPlikPBK->text();
    ftp.PhoneBookEntry = Cb_PbkEntry->currentText();
    ftp.DialUpUser = ed_UzytkownikPbk->text();
    ftp.DialUpPassword = ed_HasloPbk->text();
}

QString ExchangeFolderWithoutSlash(const QString& folder) {
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        return folder.left(folder.size() - 1);
    return folder;
}

int PortFromText(const QString& text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port >= 1 && port <= kMaxPort ? port : kDefaultFtpPort;
}
