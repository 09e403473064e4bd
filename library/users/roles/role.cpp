// library/users/roles/role.cpp
#include "library/users/roles/role.h"

#include "library/base/errors/wd_error.h"
#include "library/parameters/handlers/change_markers.h"
#include "library/users/roles/role_form.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/config.h"
#include "platform/foundation/language_texts.h"

#include <set>

namespace {

const QString kPoleNazwa = QStringLiteral("Nazwa");
const QString kPoleTyp = QStringLiteral("Typ");
const QString kPoleDomyslna = QStringLiteral("Domyslna");
const QString kPoleAktywna = QStringLiteral("Aktywna");

// The highest id of the built-in roles: 1..4 user roles, 5..8 cashier roles.
constexpr int kOstatniaRolaStandardowa = 8;

// The system parameter that names each built-in role, by role id 1..8.
struct RolaStandardowa {
    int parametr;
    const char* grupa;
    const char* nazwa;
    int typ;
};
constexpr RolaStandardowa kRoleStandardowe[kOstatniaRolaStandardowa] = {
    {63, "Wykazy", "RolaUzytkownika1", 0},        {64, "Wykazy", "RolaUzytkownika2", 0},
    {65, "Wykazy", "RolaUzytkownika3", 0},        {66, "Wykazy", "RolaUzytkownika4", 0},
    {243, "Sprzedaz", "SprzedazRolaKasjera1", 1}, {244, "Sprzedaz", "SprzedazRolaKasjera2", 1},
    {245, "Sprzedaz", "SprzedazRolaKasjera3", 1}, {246, "Sprzedaz", "SprzedazRolaKasjera4", 1},
};

QString Liczba(long long value) { return QString::number(value); }

bool CzyPowtorzonyKlucz(const EORXDBError& e) { return e.SqlState() == QStringLiteral("23505"); }

// Sets `kolumna` to `rola` for the users whose `kolumna` is NULL or below `ponizej` and who hold right `prawo1`
// when `ma1` (lack it otherwise), and the same for `prawo2` and `ma2`.
QString UstawRoleWgPraw(const QString& kolumna, int ponizej, int rola, int prawo1, bool ma1, int prawo2, bool ma2,
                        bool stempel) {
    const auto warunek = [](int prawo, bool ma) {
        return QString(ma ? QStringLiteral("exists") : QStringLiteral("not exists")) +
               QStringLiteral(" (select U.UzId from Uprawnienie U where U.UzId = Uzytkownik.UzId and U.Rodzaj = ") +
               Liczba(prawo) + QStringLiteral(")");
    };
    return QStringLiteral("update Uzytkownik set ") + kolumna + QStringLiteral(" = ") + Liczba(rola) +
           (stempel ? QStringLiteral(", Zmiana = getDate()") : QString()) + QStringLiteral("\r\nwhere (") + kolumna +
           QStringLiteral(" is null or ") + kolumna + QStringLiteral(" < ") + Liczba(ponizej) +
           QStringLiteral(")\r\nand ") + warunek(prawo1, ma1) + QStringLiteral("\r\nand ") + warunek(prawo2, ma2);
}

// Step of the set-up: every user with no cashier role (NULL or one below 5) gets one from rights 58 and 59.
void UzupelnijRoleKasjerow(TORXBazaDanych& db, bool stempel) {
    const QString kolumna = QStringLiteral("RolaKasjera");
    db.ExecSQL(UstawRoleWgPraw(kolumna, 5, 6, 58, true, 59, false, stempel));
    db.ExecSQL(UstawRoleWgPraw(kolumna, 5, 7, 59, true, 58, false, stempel));
    db.ExecSQL(UstawRoleWgPraw(kolumna, 5, 8, 58, true, 59, true, stempel));
    db.ExecSQL(QStringLiteral("update Uzytkownik set RolaKasjera = 5") +
               (stempel ? QStringLiteral(", Zmiana = getDate()") : QString()) +
               QStringLiteral("\r\nwhere RolaKasjera is null or RolaKasjera < 5"));
}

std::set<int> IdyRol(TORXBazaDanych& db) {
    std::set<int> ids;
    for (const TMRawRow& row : db.Execute(QStringLiteral("select RolaId from Rola")).rows)
        ids.insert(row[0].value_or(QString()).toInt());
    return ids;
}

// Each built-in role whose id is not in `ids`, named by its system parameter.
void DodajBrakujaceRoleStandardowe(TORXKontekst* wykazy, const std::set<int>& ids) {
    for (int id = 1; id <= kOstatniaRolaStandardowa; ++id) {
        if (ids.count(id) != 0) continue;
        const RolaStandardowa& r = kRoleStandardowe[id - 1];
        DodajRoleStandardowa(wykazy, id, wykazy->PobierzParametr(r.parametr, true)->GetAsString(), r.typ);
    }
}

}  // namespace

TDmORXRola::TDmORXRola(QObject* owner, TORXKontekst* wykazy) : TDmORXElement(owner, wykazy) {
    Query.Fields().Add(QStringLiteral("RolaId"), TMFieldType::ftInteger);
    Query.Fields().Add(kPoleTyp, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleNazwa, TMFieldType::ftString);
    Query.Fields().Add(kPoleDomyslna, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleAktywna, TMFieldType::ftInteger);
}

QString TDmORXRola::GetNazwa() const { return Query.FieldByName(kPoleNazwa)->GetAsString(); }
void TDmORXRola::SetNazwa(const QString& nazwa) { Query.FieldByName(kPoleNazwa)->SetAsString(nazwa.trimmed()); }
int TDmORXRola::GetTyp() const { return Query.FieldByName(kPoleTyp)->GetAsInteger(); }
void TDmORXRola::SetTyp(int typ) { Query.FieldByName(kPoleTyp)->SetAsInteger(typ); }
bool TDmORXRola::GetDomyslna() const { return Query.FieldByName(kPoleDomyslna)->GetAsInteger() != 0; }
void TDmORXRola::SetDomyslna(bool domyslna) { Query.FieldByName(kPoleDomyslna)->SetAsInteger(domyslna ? 1 : 0); }
bool TDmORXRola::GetAktywna() const { return Query.FieldByName(kPoleAktywna)->GetAsInteger() != 0; }
void TDmORXRola::SetAktywna(bool aktywna) { Query.FieldByName(kPoleAktywna)->SetAsInteger(aktywna ? 1 : 0); }

std::unique_ptr<IORXFormularzElementu> TDmORXRola::UtworzFormularz() {
    return std::make_unique<TFmORXFormularzRoli>(nullptr, this);
}

void TDmORXRola::PrzygotujWczytanie(int id) {
    Query.GetSQL() = QStringLiteral("select RolaId, Typ, Nazwa, Domyslna, Aktywna from Rola where RolaId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXRola::PoOtwarciu(bool nowy, int) {
    if (!nowy) return;
    SetNazwa(QString());
    SetDomyslna(false);
    SetAktywna(true);
    SetTyp(0);
}

QString TDmORXRola::SprawdzNazwe(int pomijaneId) const {
    const QString nazwa = GetNazwa().trimmed();
    if (nazwa.isEmpty()) throw EORXWDError(2958);
    if (ZnajdzRoleONazwie(Wykazy, nazwa, GetTyp(), true, pomijaneId) >= 0) throw EORXWDError(2959);
    return nazwa;
}

void TDmORXRola::WyczyscInneDomyslne(int id) const {
    BazaDanych().ExecSQL(QStringLiteral("update Rola set Domyslna = 0, Zmiana = getDate() where Typ = $1 and "
                                        "Domyslna = 1 and RolaId <> $2"),
                         {Liczba(GetTyp()), Liczba(id)});
}

void TDmORXRola::RejestrujZapis(int kod, int id) const {
    BazaDanych().RejestrujZmiane(kod, OpisZmianyRoli(GetNazwa(), GetTyp(), GetAktywna(), GetDomyslna()),
                                 kTabelaZmian, id, -1, QString());
}

int TDmORXRola::DodajRekord() {
    const QString nazwa = SprawdzNazwe(-1);
    TORXBazaDanych& db = BazaDanych();
    // With a built-in row missing the first gap could be one of their ids: they are made first.
    UzupelnijRoleStandardowe(Wykazy, true);
    int id = PierwszyWolnyIdRoli(Wykazy);
    if (id <= kOstatniaRolaStandardowa) {
        // Eight or more roles with a built-in one missing: the set-up above stops early, so the row is made here.
        DodajBrakujaceRoleStandardowe(Wykazy, IdyRol(db));
        id = PierwszyWolnyIdRoli(Wykazy);
    }
    const auto wstaw = [&](int nowyId) {
        db.ExecSQL(QStringLiteral("insert into Rola (RolaId, Nazwa, Typ, Domyslna, Aktywna, Zmiana)\r\n"
                                  "values ($1, $2, $3, $4, $5, getDate())"),
                   {Liczba(nowyId), nazwa, Liczba(GetTyp()), Liczba(GetDomyslna() ? 1 : 0),
                    Liczba(GetAktywna() ? 1 : 0)});
    };
    try {
        wstaw(id);
    } catch (const EORXDBError& e) {
        // Another session took the id between the look-up and the insert: once more with the next free one.
        if (!CzyPowtorzonyKlucz(e)) throw;
        id = PierwszyWolnyIdRoli(Wykazy);
        wstaw(id);
    }
    if (GetDomyslna()) WyczyscInneDomyslne(id);
    RejestrujZapis(kZmianaDodana, id);
    return id;
}

void TDmORXRola::AktualizujRekord(int id) {
    const QString nazwa = SprawdzNazwe(id);
    TORXBazaDanych& db = BazaDanych();
    const TMField* domyslna = Query.FieldByName(kPoleDomyslna);
    if (GetDomyslna() && domyslna->GetPreviousInteger() == 0) WyczyscInneDomyslne(id);
    const TMField* aktywna = Query.FieldByName(kPoleAktywna);
    if (GetAktywna() != (aktywna->GetPreviousInteger() != 0))
        db.RejestrujZmiane(GetAktywna() ? kZmianaAktywowana : kZmianaDezaktywowana, QString(), kTabelaZmian, id, -1,
                           QString());
    const bool nowaNazwa = nazwa != Query.FieldByName(kPoleNazwa)->GetPreviousString();
    db.ExecSQL(QStringLiteral("update Rola set Nazwa = $1, Typ = $2, Domyslna = $3, Aktywna = $4, "
                              "Zmiana = getDate()\r\nwhere RolaId = $5"),
               {nazwa, Liczba(GetTyp()), Liczba(GetDomyslna() ? 1 : 0), Liczba(GetAktywna() ? 1 : 0), Liczba(id)});
    if (nowaNazwa && id >= 1 && id <= kOstatniaRolaStandardowa) {
        const RolaStandardowa& r = kRoleStandardowe[id - 1];
        const QString grupa = QString::fromLatin1(r.grupa);
        const QString parametr = QString::fromLatin1(r.nazwa);
        db.ExecSQL(QStringLiteral("delete from Konfig where ParGrupa = $1 and ParNazwa = $2"), {grupa, parametr});
        db.ExecSQL(QStringLiteral("insert into Konfig (ParGrupa, ParNazwa, ParWartosc) values ($1, $2, $3)"),
                   {grupa, parametr, nazwa});
        OznaczZmianeParametrow(db);
    }
    RejestrujZapis(kZmianaZmieniona, id);
}

int ZnajdzRoleONazwie(TORXKontekst* wykazy, const QString& nazwa, int typ, bool tylkoAktywne, int pomijaneId) {
    QString sql = QStringLiteral("select RolaId from Rola where Nazwa = $1\r\nand Typ = $2");
    TORXParameters params = {nazwa.trimmed(), Liczba(typ)};
    if (pomijaneId >= 0) {
        sql += QStringLiteral("\r\nand RolaId <> $3");
        params.push_back(Liczba(pomijaneId));
    }
    if (tylkoAktywne) sql += QStringLiteral("\r\nand Aktywna <> 0 ");
    const TORXResult r = wykazy->GetBazaDanych()->Execute(sql, params);
    if (r.rows.empty()) return -1;
    return r.Scalar().toInt();
}

int PierwszyWolnyIdRoli(TORXKontekst* wykazy) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    const TORXSqlDialect& d = db.Sql();
    const TORXResult r = db.Execute(
        QStringLiteral("select min(R.RolaId) as RolaId from Rola R where not exists (select ") + d.Top(1) +
        QStringLiteral("R1.RolaId from Rola R1 where R1.RolaId = R.RolaId + 1") + d.Limit(1) + QStringLiteral(")"));
    return r.Scalar().toInt() + 1;
}

QString OpisZmianyRoli(const QString& nazwa, int typ, bool aktywna, bool domyslna) {
    return nazwa + QLatin1Char('/') + Liczba(typ) + QLatin1Char('/') + QLatin1Char(aktywna ? '1' : '0') +
           QLatin1Char('/') + QLatin1Char(domyslna ? '1' : '0');
}

void UzupelnijRoleStandardowe(TORXKontekst* wykazy, bool tylkoGdyBrakRol) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    std::set<int> ids;
    bool domyslnaUzytkownika = false;
    bool domyslnaKasjera = false;
    const TORXResult role = db.Execute(QStringLiteral("select RolaId, Typ, Domyslna from Rola order by RolaId"));
    for (const TMRawRow& row : role.rows) {
        ids.insert(row[0].value_or(QString()).toInt());
        const bool domyslna = row[2].value_or(QString()).toInt() != 0;
        if (row[1].value_or(QString()).toInt() == 0)
            domyslnaUzytkownika = domyslnaUzytkownika || domyslna;
        else
            domyslnaKasjera = domyslnaKasjera || domyslna;
    }

    UzupelnijRoleKasjerow(db, true);
    if (tylkoGdyBrakRol && ids.size() >= static_cast<size_t>(kOstatniaRolaStandardowa)) return;

    DodajBrakujaceRoleStandardowe(wykazy, ids);
    if (!domyslnaUzytkownika) db.ExecSQL(QStringLiteral("update Rola set Domyslna = 1 where RolaId = 1"));
    if (!domyslnaKasjera) db.ExecSQL(QStringLiteral("update Rola set Domyslna = 1 where RolaId = 5"));

    const QString kolumna = QStringLiteral("Rola");
    db.ExecSQL(UstawRoleWgPraw(kolumna, 5, 2, 72, true, 73, false, false));
    db.ExecSQL(UstawRoleWgPraw(kolumna, 5, 3, 73, true, 72, false, false));
    db.ExecSQL(UstawRoleWgPraw(kolumna, 5, 4, 72, true, 73, true, false));
    // Rola 0 is this schema's form of a user without a role (the column is not nullable).
    db.ExecSQL(QStringLiteral("update Uzytkownik set Rola = 1 where Rola is null or Rola = 0"));

    UzupelnijRoleKasjerow(db, false);
    db.ExecSQL(QStringLiteral("update Uzytkownik set Zmiana = getDate()"));
}

void DodajRoleStandardowa(TORXKontekst* wykazy, int id, const QString& nazwa, int typ) {
    wykazy->GetBazaDanych()->ExecSQL(
        QStringLiteral("insert into Rola (RolaId, Typ, Nazwa, Aktywna, CentrRolaId, Zmiana)\r\n"
                       "values ($1, $2, $3, 1, $1, getDate())"),
        {Liczba(id), Liczba(typ), nazwa});
}

QString NazwaTypuRoli(int typ) {
    const QString sekcja = QStringLiteral("OrxWyDok_DOrxRola");
    if (typ == 1)
        return TMLgTools::GetString(sekcja, QStringLiteral("TDmORXRoNazwaTypreturn_00001"), 0,
                                    QStringLiteral("Kasjera"));
    return TMLgTools::GetString(sekcja, QStringLiteral("TDmORXRoNazwaTypreturn"), 0, QStringLiteral("Użytkownika"));
}

int PobierzDomyslnaRole(TORXBazaDanych& bazaDanych, int typ) {
    const TORXSqlDialect& d = bazaDanych.Sql();
    const TORXResult r = bazaDanych.Execute(QStringLiteral("select ") + d.Top(1) +
                                                QStringLiteral("R.RolaId from Rola R where Typ = $1 and Domyslna = 1") +
                                                d.Limit(1),
                                            {Liczba(typ)});
    if (r.rows.empty()) return typ == 1 ? 5 : 1;
    return r.Scalar().toInt();
}

int PobierzDomyslnaRole(TORXKontekst* wykazy, int typ) { return PobierzDomyslnaRole(*wykazy->GetBazaDanych(), typ); }

int PobierzRoleCentralnaUzytkownikaSklepu(TORXKontekst* wykazy, int sklepId, int sklepUzId, int typ) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    const TORXSqlDialect& d = db.Sql();
    const QString kolumna = typ == 1 ? QStringLiteral("RolaKasjera") : QStringLiteral("Rola");
    const TORXResult r = db.Execute(
        QStringLiteral("select ") + d.Top(1) +
            QStringLiteral("SR.CentrRolaId from SklepRola SR\r\njoin SklepUzytkownik SU on SU.SklepId = SR.SklepId\r\n"
                           "where SR.SklepRolaId = SU.") +
            kolumna + QStringLiteral("\r\nand SU.SklepId = $1\r\nand SU.SklepUzId = $2") + d.Limit(1),
        {Liczba(sklepId), Liczba(sklepUzId)});
    const int rola = r.rows.empty() ? -1 : r.Scalar().toInt();
    return rola > 0 ? rola : PobierzDomyslnaRole(db, typ);
}

void DezaktywujRole(TORXBazaDanych& bazaDanych, int id) {
    const TORXResult typRoli =
        bazaDanych.Execute(QStringLiteral("select Typ from Rola where RolaId = $1"), {Liczba(id)});
    const int typ = typRoli.rows.empty() ? 0 : typRoli.Scalar().toInt();
    TORXZakresTransakcji transakcja(bazaDanych);
    bazaDanych.ExecSQL(QStringLiteral("update Rola set Aktywna = 0 where RolaId = $1"), {Liczba(id)});
    bazaDanych.RejestrujZmiane(TDmORXRola::kZmianaDezaktywowana, QString(), TDmORXRola::kTabelaZmian, id, -1,
                               QString());
    const int domyslna = PobierzDomyslnaRole(bazaDanych, typ);
    if (typ == 0 || typ == 1) {
        const QString kolumna = typ == 1 ? QStringLiteral("RolaKasjera") : QStringLiteral("Rola");
        for (const char* tabela : {"Uzytkownik", "UzNaSklep"})
            bazaDanych.ExecSQL(QStringLiteral("update ") + QLatin1String(tabela) + QStringLiteral(" set ") + kolumna +
                                   QStringLiteral(" = $1, Zmiana = getDate() where ") + kolumna +
                                   QStringLiteral(" = $2"),
                               {Liczba(domyslna), Liczba(id)});
    }
    transakcja.Zatwierdz();
}

void AktywujRole(TORXBazaDanych& bazaDanych, int id) {
    TORXZakresTransakcji transakcja(bazaDanych);
    bazaDanych.ExecSQL(QStringLiteral("update Rola set Aktywna = 1 where RolaId = $1"), {Liczba(id)});
    bazaDanych.RejestrujZmiane(TDmORXRola::kZmianaAktywowana, QString(), TDmORXRola::kTabelaZmian, id, -1,
                               QString());
    transakcja.Zatwierdz();
}
