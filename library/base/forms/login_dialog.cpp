// library/base/forms/login_dialog.cpp
#include "library/base/forms/login_dialog.h"

#include "library/base/dialogs/dialog_support.h"
#include "library/base/modules/modal_result.h"
#include "library/base/settings_root.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/language_texts.h"
#include "platform/system/registry.h"
#include "platform/widgets/status_button_bar.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace {

const QString kSection = QStringLiteral("OrxWyDok_FOrxLogowanie");
const QString kPlacementKey = QStringLiteral("Okna\\Logowanie");

QString tekst(const QString& key, const QString& defaultText) {
    return TMLgTools::GetString(kSection, key, 0, defaultText);
}

std::vector<TORXPrzyciskPaska> loginButtons() {
    return {
        {QStringLiteral("OK"), tekst(QStringLiteral("StatBarButtons1Text_00001"), QStringLiteral("Połącz")),
         QKeyCombination(Qt::Key_F2), true},
        {QStringLiteral("Anuluj"), tekst(QStringLiteral("StatBarButtons1Text_00002"), QStringLiteral("Anuluj")),
         QKeyCombination(Qt::Key_Escape), true},
    };
}

QString readStored(const TMRegistry& registry, const QString& name) {
    return registry.GetDataType(name) == TRegDataType::rdString ? registry.ReadString(name) : QString();
}

}  // namespace

TFmORXLogowanie::TFmORXLogowanie(QWidget* owner, TORXBazaDanych& db, const QString& connectionName)
    : TFmORXWDDlgBase(owner, loginButtons()), db_(db), connectionName_(connectionName) {
    setObjectName(QStringLiteral("FmORXLogowanie"));
    QString caption = tekst(QStringLiteral("Caption"), QStringLiteral("Logowanie do bazy danych"));
    if (!connectionName.trimmed().isEmpty()) caption += QStringLiteral(" - ") + connectionName.trimmed();
    setWindowTitle(caption);

    auto* layout = new QFormLayout(ClientArea());
    layout->setContentsMargins(12, 12, 12, 12);
    auto addField = [&](const char* editName, const char* labelName, const QString& labelText) {
        auto* edit = new QLineEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(editName));
        auto* label = new QLabel(tekst(QString::fromLatin1(labelName) + QStringLiteral("Caption"), labelText),
                                 ClientArea());
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(edit);
        layout->addRow(label, edit);
        return edit;
    };
    EdBaza = addField("EdBaza", "LblBaza", QStringLiteral("Baza danych:"));
    EdUzytkownik = addField("EdUzytkownik", "LblUzytkownik", QStringLiteral("Użytkownik:"));
    EdSerwer = addField("EdSerwer", "LblSerwer", QStringLiteral("Serwer:"));
    EdPort = addField("EdPort", "LblPort", QStringLiteral("Port:"));
    EdPort->setValidator(new QIntValidator(1, 65535, EdPort));
    EdBaza->setMinimumWidth(240);
    SetSizeable(false);
}

void TFmORXLogowanie::Zainstaluj() { TORXBazaDanych::UstawOknoLogowania(&TFmORXLogowanie::Polacz); }

QString TFmORXLogowanie::KluczPolaczenia(const QString& connectionName) {
    QString name = connectionName.trimmed();
    // The name is one key of the registry: it may not open keys of its own.
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty()) name = QStringLiteral("Domyslne");
    return QStringLiteral("Polaczenia\\") + name;
}

void TFmORXLogowanie::Wypelnij(const QString& database, const QString& user) {
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    QString storedDatabase, storedUser, storedHost, storedPort;
    if (registry.OpenKeyReadOnly(OrxSettingsKey(KluczPolaczenia(connectionName_)))) {
        storedDatabase = readStored(registry, QStringLiteral("Baza"));
        storedUser = readStored(registry, QStringLiteral("Uzytkownik"));
        storedHost = readStored(registry, QStringLiteral("Serwer"));
        storedPort = readStored(registry, QStringLiteral("Port"));
        registry.CloseKey();
    }
    EdBaza->setText(!database.isEmpty() ? database : storedDatabase);
    EdUzytkownik->setText(!user.isEmpty() ? user : storedUser);
    // Without a stored entry the connection's own server is offered, else libpq's default one.
    const QString host = !db_.GetSerwer().isEmpty() ? db_.GetSerwer() : qEnvironmentVariable("PGHOST");
    const QString port = !db_.GetPort().isEmpty() ? db_.GetPort() : qEnvironmentVariable("PGPORT");
    EdSerwer->setText(!storedHost.isEmpty() ? storedHost : host);
    EdPort->setText(!storedPort.isEmpty() ? storedPort : port);
    // The first field that still needs an entry gets the focus.
    QLineEdit* first = EdBaza->text().isEmpty() ? EdBaza : EdUzytkownik->text().isEmpty() ? EdUzytkownik : EdBaza;
    first->setFocus(Qt::OtherFocusReason);
}

void TFmORXLogowanie::Zapamietaj() {
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    if (!registry.OpenKey(OrxSettingsKey(KluczPolaczenia(connectionName_)), true)) return;
    registry.WriteString(QStringLiteral("Baza"), EdBaza->text().trimmed());
    registry.WriteString(QStringLiteral("Uzytkownik"), EdUzytkownik->text().trimmed());
    registry.WriteString(QStringLiteral("Serwer"), EdSerwer->text().trimmed());
    registry.WriteString(QStringLiteral("Port"), EdPort->text().trimmed());
    registry.CloseKey();
}

void TFmORXLogowanie::PolaczZWpisanymi() {
    const QString database = EdBaza->text().trimmed();
    if (database.isEmpty()) {
        PokazKontrolke(EdBaza);
        throw EMException(tekst(QStringLiteral("BrakBazy"), QStringLiteral("Podaj nazwę bazy danych.")));
    }
    // The server goes to this connection alone (and to the links it lends to workers); the program's
    // environment is not touched, so no other thread reads it while it changes.
    db_.UstawSerwer(EdSerwer->text().trimmed(), EdPort->text().trimmed());
    db_.PolaczBezOkna(database, EdUzytkownik->text().trimmed(), false);
    if (!db_.GetPolaczenieAktywne())
        throw EORXDBError(ORXDBErrorCode::Connect, QStringLiteral("Brak połączenia z bazą danych"));
    // What was entered is offered the next time; a failure to keep it does not undo the login.
    try {
        Zapamietaj();
    } catch (...) {
    }
    SetModalResult(mrOk);
}

bool TFmORXLogowanie::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (button->HasName(QStringLiteral("OK")) || button->HasName(QStringLiteral("Anuluj")))
        return mayAct && ZakonczPrzyciskiem(*this, *button, [this] { PolaczZWpisanymi(); });
    return TFmORXWDDlgBase::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXLogowanie::ObsluzEnter(QWidget* control, bool& goToNext, bool withCtrl) {
    if (control == EdPort && !withCtrl) {
        goToNext = false;
        PolaczZWpisanymi();
        return;
    }
    TFmORXWDDlgBase::ObsluzEnter(control, goToNext, withCtrl);
}

bool TFmORXLogowanie::Polacz(TORXBazaDanych& db, const QString& connectionName, const QString& database,
                             const QString& user) {
    const auto window = std::make_unique<TFmORXLogowanie>(nullptr, db, connectionName);
    window->WczytajPolozenieOkna(kPlacementKey, nullptr);
    window->Wypelnij(database, user);
    const int result = window->ShowModal();
    window->ZapiszPolozenieOkna(kPlacementKey, nullptr);
    return result == mrOk && db.GetPolaczenieAktywne();
}
