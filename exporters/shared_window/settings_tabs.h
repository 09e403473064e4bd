// exporters/shared_window/settings_tabs.h
#pragma once

#include "exporters/service_engine/configuration.h"
#include "exporters/service_engine/ftp_transfer.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TMStatusButtonBar;

// The settings of the export as an exporter window shows them: the "Eksport" page (manual range, exchange folder,
// daily hour, warehouses, storage choices, the consents with the chain code, Serwis_IT and last exported day)
// and the "FTP" page (server and dial-up). The pages only hold the controls and move values between them and
// the configuration's parts; which set of values they show (global or a warehouse's) is the window's business.
class TExportSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit TExportSettingsPage(QWidget* parent = nullptr);

    // "Daty eksportu 'ręcznego'"
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* DateTimePicker2 = nullptr;
    // "Parametry eksportu"
    QLineEdit* EdKatalogWymiany = nullptr;
    QToolButton* SBKatalogEksportu = nullptr;
    QSpinBox* CSGodzEdit = nullptr;
    QSpinBox* CSMinEdit = nullptr;
    QLineEdit* EdMagazyny = nullptr;
    QToolButton* SBMagazyny = nullptr;
    // "Inne"
    QComboBox* CBZapisKonfig = nullptr;
    QCheckBox* CBAutoStart = nullptr;
    QCheckBox* CBKonfigZPliku = nullptr;
    QCheckBox* CBIndywidualizacjaMagazynow = nullptr;
    // "Zgoda na eksport i inne parametry": the consent boxes in the order of TZgoda.
    QGroupBox* GBZgodaiInne = nullptr;
    std::array<QCheckBox*, kZgodyCount> Zgody{};
    QLineEdit* EdKodDVL = nullptr;
    QLineEdit* EdSerwis_IT = nullptr;
    QDateEdit* DataOstatniegoEksportu = nullptr;
    QPushButton* BtnUstawDateOstEksp = nullptr;

    // The consent box of a flag, by its name in the window ("CBCenySprzedazy" .. "CBNIPKontr").
    QCheckBox* Zgoda(TZgoda flag) const { return Zgody[flag]; }

    // The consents, chain code, Serwis_IT and last exported day (whole days, 0 none) of one set of values.
    void ShowStoreValues(const TZgody& zgody, const QString& kodDVL, const QString& serwisIT, int lastDay);
    void TakeStoreValues(TZgody& zgody, QString& kodDVL, QString& serwisIT) const;
    // The day the picker shows (whole days), 0 when it shows none.
    int ShownLastDay() const;
    void ShowLastDay(int day);
};

class TFtpSettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit TFtpSettingsPage(QWidget* parent = nullptr);

    // "Serwer FTP"
    QLineEdit* ed_hostFTP = nullptr;
    QLineEdit* ed_userFTP = nullptr;
    QLineEdit* ed_hasloFTP = nullptr;
    QLineEdit* ed_portFTP = nullptr;
    QSpinBox* ud_portFTP = nullptr;
    QCheckBox* cb_DomyslnyPortFTP = nullptr;
    QLineEdit* ed_folderFTP = nullptr;
    QPushButton* BtnTestPolaczenia = nullptr;  // hidden: nothing shows it
    // "Połączenie"
    QCheckBox* CbPlikPBK = nullptr;
    QLineEdit* EdPlikPBK = nullptr;
    QToolButton* SbPlikPBK = nullptr;
    QCheckBox* cb_PbkCzyModem = nullptr;
    QComboBox* Cb_PbkEntry = nullptr;
    QLabel* LblUzytkownikPbk = nullptr;
    QLineEdit* ed_UzytkownikPbk = nullptr;
    QLabel* LblHasloPbk = nullptr;
    QLineEdit* ed_HasloPbk = nullptr;
    // Its one button "Zapisz" (F2).
    TMStatusButtonBar* MStatusButtonBar1 = nullptr;

    void ShowFtp(const TKonfigFTP& ftp);
    // Everything but the local folder and the request code, which the window fills from the "Eksport" page.
    // The port is the edit's text read as a number, 21 when it does not read or the default port is ticked;
    // passive mode is always on.
    void TakeFtp(TKonfigFTP& ftp) const;

private:
    void DefaultPortClick();
    void PhoneBookClick();
    void ModemClick();
};

// The exchange folder as stored: without one trailing "/" (the root itself stays "/", an empty text stays empty).
QString ExchangeFolderWithoutSlash(const QString& folder);
// The port a text gives: its number when it reads as one of 1..65535, else 21.
int PortFromText(const QString& text);
