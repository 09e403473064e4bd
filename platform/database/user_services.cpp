// platform/database/user_services.cpp
// What the connection offers about users: the logged-on user's state, stored rights and links, passwords,
// and configuration objects kept in Zasob.
#include "platform/database/connection.h"

#include "platform/database/db_error.h"
#include "platform/foundation/config.h"
#include "platform/foundation/integer_sets.h"
#include "platform/system/secret_cipher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex passwordWindowMutex;
TORXBazaDanych::TOknoHasla passwordWindow;

constexpr int kWarehouseLink = 2000;
constexpr int kCarerShopLink = 2002;

void readLinks(TORXBazaDanych& db, TMacSetOfIntegers& ids, int shopId, int userId, int kind) {
    ids.Clear();
    if (shopId != -1)
        throw EORXDBError(ORXDBErrorCode::NotSupported,
                          QStringLiteral("Powiązania użytkowników sklepu %1 nie są przechowywane w tej bazie").arg(shopId));
    const TORXResult rows = db.Execute(
        QStringLiteral("select distinct Id from PowiazanieUz where UzId = $1 and RodzajPow = $2"),
        {QString::number(userId), QString::number(kind)});
    for (const auto& row : rows.rows)
        if (row[0]) ids.Add(row[0]->toInt());
}

}  // namespace

void TORXBazaDanych::OdswiezDaneUzytkownika(bool withLanguage) {
    if (userId_ < 0) return;
    const TORXResult user = Execute(QStringLiteral("select Rola, Jezyk from Uzytkownik where UzId = $1"),
                                    {QString::number(userId_)});
    TORXUprawnienia rights;
    WczytajUprawnieniaUzytkownika(rights, -1, userId_, false);
    rights_ = rights;
    if (user.rows.empty()) return;
    role_ = user.rows[0][0] ? user.rows[0][0]->toInt() : 0;
    if (withLanguage) langUsed_ = user.rows[0][1].value_or(QString());
}

void TORXBazaDanych::WczytajUprawnieniaUzytkownika(TORXUprawnienia& rights, int shopId, int userId, bool imposed) {
    rights.Clear();
    TORXResult rows;
    if (imposed)
        rows = Execute(QStringLiteral("select Rodzaj from UprawnienieNaSklep where UzNSId = $1"),
                       {QString::number(userId)});
    else if (shopId == -1)
        rows = Execute(QStringLiteral("select Rodzaj from Uprawnienie where UzId = $1"), {QString::number(userId)});
    else
        rows = Execute(QStringLiteral("select Rodzaj from SklepUprawnienie where SklepId = $1 and SklepUzId = $2"),
                       {QString::number(shopId), QString::number(userId)});
    for (const auto& row : rows.rows)
        if (row[0]) rights.Include(row[0]->toInt());
}

void TORXBazaDanych::WczytajPrzydzialUzytkownikaDoMagazynow(TMacSetOfIntegers& ids, int shopId, int userId) {
    readLinks(*this, ids, shopId, userId, kWarehouseLink);
}

void TORXBazaDanych::WczytajSklepyOpiekuna(TMacSetOfIntegers& ids, int shopId, int userId) {
    readLinks(*this, ids, shopId, userId, kCarerShopLink);
}

QString TORXBazaDanych::KodujHasloUzytkownika(const QString& identifier, const QString& password) {
    return SecretCipher::Encrypt(password, identifier.trimmed());
}

QString TORXBazaDanych::DekodujHasloUzytkownika(const QString& identifier, const QString& stored) {
    return SecretCipher::Decrypt(stored, identifier.trimmed());
}

QString TORXBazaDanych::RekodujHasloUzytkownikaPoZmianieIdentyfikatora(const QString& oldIdentifier,
                                                                       const QString& newIdentifier,
                                                                       const QString& stored) {
    if (stored.isEmpty()) return {};
    return KodujHasloUzytkownika(newIdentifier, DekodujHasloUzytkownika(oldIdentifier, stored));
}

void TORXBazaDanych::UstawOknoHasla(TOknoHasla window) {
    std::lock_guard lock(passwordWindowMutex);
    passwordWindow = std::move(window);
}

bool TORXBazaDanych::PobierzHaslo(const QString& identifier, QString& password, int context) {
    TOknoHasla window;
    {
        std::lock_guard lock(passwordWindowMutex);
        window = passwordWindow;
    }
    if (!window)
        throw EORXDBError(ORXDBErrorCode::NoPasswordWindow, QStringLiteral("Brak okna do podania hasła"));
    return window(*this, identifier, password, context);
}

void TORXBazaDanych::WeryfikacjaHaslaPrzedOperacjaSerwisowa(int /*context*/, bool /*quiet*/) {
    const TORXResult user = Execute(QStringLiteral("select Identyfikator, Haslo from Uzytkownik where UzId = $1"),
                                    {QString::number(userId_)});
    if (user.rows.empty())
        throw EORXDBError(ORXDBErrorCode::PasswordCheck,
                          QStringLiteral("Nie można sprawdzić hasła: brak zalogowanego użytkownika w bazie"));
    const QString identifier = user.rows[0][0].value_or(QString());
    const QString stored = user.rows[0][1].value_or(QString());
    QString given;
    if (!PobierzHaslo(identifier, given, 4))
        throw EORXDBError(ORXDBErrorCode::PasswordCheck,
                          QStringLiteral("Operacja serwisowa wymaga potwierdzenia hasłem zalogowanego użytkownika"));
    if (DekodujHasloUzytkownika(identifier, stored) != given)
        throw EORXDBError(ORXDBErrorCode::PasswordCheck, QStringLiteral("Podane hasło jest nieprawidłowe"));
}

// The object is kept as a JSON array of [name, value] pairs: any text, with separators, quotes or line ends,
// comes back as it went in.
void TORXBazaDanych::WczytajKonfiguracjeZZasob(TMConfig& config, int kind, int ownerId) {
    const TORXResult rows =
        Execute(QStringLiteral("select Sciezka from Zasob where Tabela = $1 and Id = $2 and Typ = ''"),
                {QString::number(kind), QString::number(ownerId)});
    if (rows.rows.empty() || !rows.rows[0][0] || rows.rows[0][0]->isEmpty()) return;
    const auto damaged = [&] {
        return EORXDBError(ORXDBErrorCode::DamagedValue,
                           QStringLiteral("Zapisana konfiguracja (zasób %1, właściciel %2) jest uszkodzona")
                               .arg(kind)
                               .arg(ownerId));
    };
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(rows.rows[0][0]->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) throw damaged();
    // Everything is checked before the object changes, so a damaged row leaves it as it was.
    std::vector<std::pair<QString, QString>> pairs;
    for (const auto& entry : document.array()) {
        const QJsonArray pair = entry.toArray();
        if (pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString()) throw damaged();
        pairs.emplace_back(pair.at(0).toString(), pair.at(1).toString());
    }
    for (const auto& [name, value] : pairs) {
        TMCfgParam* item = config.FindParam(name);
        if (!item) {
            item = &config.GetParams().Add();
            item->SetName(name);
        }
        item->SetValue(value);
    }
}

void TORXBazaDanych::ZapiszKonfiguracjeDoZasob(TMConfig& config, int kind, int ownerId) {
    QJsonArray items;
    const TMCfgParams& params = config.GetParams();
    for (int i = 0; i < params.GetCount(); ++i) items.append(QJsonArray{params[i].GetName(), params[i].GetValue()});
    const QString text = QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
    Execute(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka) values ($1, $2, '', $3) "
                           "on conflict (Tabela, Id, Typ) do update set Sciezka = excluded.Sciezka"),
            {QString::number(kind), QString::number(ownerId), text});
}
