// library/goods/unit.cpp
#include "library/goods/unit.h"

#include "library/base/errors/wd_error.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/query.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int kBrakNazwy = 2837;
constexpr int kNazwaZajeta = 2838;
constexpr int kJednostkaUzywana = 2810;

// The unique index on the name: a second unit of one name saved at the same moment as this one is seen by the
// server alone.
const QString kIndeksNazwy = QStringLiteral("jm_nazwa");

QString Liczba(long long value) { return QString::number(value); }

struct Precyzja {
    int miejsca = 0;
    int rodzaj = kPrecyzjaZwykla;
    bool poprawna = false;
};

Precyzja Dekoduj(const TMField& pole) {
    if (pole.GetIsNull()) return {};
    const int kod = pole.GetAsInteger();
    if (kod == -1) return {1, kPrecyzjaPolowki, true};
    if (kod == -2) return {2, kPrecyzjaCwiartki, true};
    if (kod < 0) return {};
    if (kod > 3) return {3, kPrecyzjaZwykla, false};
    return {kod, kPrecyzjaZwykla, true};
}

// Runs the insert or update; a clash on the name's unique index becomes 2838.
void ZapiszZNazwa(TORXBazaDanych& db, const QString& sql, const TORXParameters& params) {
    try {
        db.ExecSQL(sql, params);
    } catch (const EORXDBError& e) {
        if (e.SqlState() == QStringLiteral("23505") && e.Message().contains(kIndeksNazwy, Qt::CaseInsensitive))
            throw EORXWDError(kNazwaZajeta);
        throw;
    }
}

}  // namespace

bool OdczytajPrecyzje(const TMField& pole, int& miejsca, int& rodzaj) {
    const Precyzja p = Dekoduj(pole);
    miejsca = p.miejsca;
    rodzaj = p.rodzaj;
    return p.poprawna;
}

int KodPrecyzji(int miejsca, int rodzaj) {
    if (rodzaj == kPrecyzjaPolowki) return -1;
    if (rodzaj == kPrecyzjaCwiartki) return -2;
    return std::clamp(miejsca, 0, 3);
}

void ZapiszPrecyzje(TMField& pole, int miejsca, int rodzaj) { pole.SetAsInteger(KodPrecyzji(miejsca, rodzaj)); }

int ZnajdzJednostke(TORXKontekst* wykazy, const QString& nazwa, int pomijaneId) {
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    TKMQuery query;
    db.PowiazQuery(query);
    query.SetForwardOnly(true);
    query.GetSQL() = QStringLiteral("select JMId from JM where Nazwa = $1\r\n");
    query.Params() = {TMQueryParam::Text(nazwa.trimmed())};
    if (pomijaneId >= 0) {
        query.GetSQL() += QStringLiteral("and JMId <> $2\r\n");
        query.Params().push_back(TMQueryParam::Integer(pomijaneId));
    }
    query.Open();
    if (query.IsEmpty()) return -1;
    return query.FieldByName(QStringLiteral("JMId"))->GetAsInteger();
}

QString OpisZmianyJednostki(const QString& nazwa, int kod) {
    return QStringLiteral("'") + nazwa + QStringLiteral("'/") + QString::number(kod);
}

void UsunJednostke(TORXBazaDanych& bazaDanych, int id) {
    TORXZakresTransakcji transakcja(bazaDanych);
    const TORXParameters parametry = {Liczba(id)};
    const TORXResult uzycie =
        bazaDanych.Execute(QStringLiteral("select min(JMId) as MinJMId from Towar where JMId = $1"), parametry);
    if (!uzycie.rows.empty() && !uzycie.rows.front().empty() && uzycie.rows.front().front().has_value())
        throw EORXWDError(kJednostkaUzywana);
    bazaDanych.ExecSQL(QStringLiteral("delete from JM where JMId = $1"), parametry);
    bazaDanych.RejestrujZmiane(TDmORXJednostka::kZmianaUsunieta, QString(), TDmORXJednostka::kTabelaZmian, id, -1,
                               QString());
    transakcja.Zatwierdz();
}

TDmORXJednostka::TDmORXJednostka(QObject* owner, TORXKontekst* wykazy) : TDmORXElement(owner, wykazy) {
    Query.Fields().Add(QStringLiteral("JMId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("Precyzja"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("CentrJMId"), TMFieldType::ftInteger);
}

TMField& TDmORXJednostka::Pole(const char* nazwa) const { return *Query.FieldByName(QLatin1String(nazwa)); }

QString TDmORXJednostka::GetNazwa() const { return Pole("Nazwa").GetAsString(); }

void TDmORXJednostka::SetNazwa(const QString& nazwa) { Pole("Nazwa").SetAsString(nazwa.trimmed()); }

int TDmORXJednostka::GetPrecyzja() const { return Dekoduj(Pole("Precyzja")).miejsca; }

void TDmORXJednostka::SetPrecyzja(int miejsca) {
    ZapiszPrecyzje(Pole("Precyzja"), miejsca, Dekoduj(Pole("Precyzja")).rodzaj);
}

int TDmORXJednostka::GetRodzajPrecyzji() const { return Dekoduj(Pole("Precyzja")).rodzaj; }

void TDmORXJednostka::SetRodzajPrecyzji(int rodzaj) {
    ZapiszPrecyzje(Pole("Precyzja"), Dekoduj(Pole("Precyzja")).miejsca, rodzaj);
}

int TDmORXJednostka::GetCentrJMId() const {
    const TMField& pole = Pole("CentrJMId");
    return pole.GetIsNull() ? -1 : pole.GetAsInteger();
}

void TDmORXJednostka::PrzygotujWczytanie(int id) {
    Query.GetSQL() = QStringLiteral("select JMId, Nazwa, Precyzja, CentrJMId from JM where JMId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXJednostka::PoOtwarciu(bool nowy, int) {
    if (!nowy) return;
    SetNazwa(QString());
    Pole("Precyzja").SetAsInteger(0);
}

QString TDmORXJednostka::PrzygotujZapis(int pomijaneId) {
    const Precyzja p = Dekoduj(Pole("Precyzja"));
    if (!p.poprawna) ZapiszPrecyzje(Pole("Precyzja"), p.miejsca, p.rodzaj);
    const QString nazwa = GetNazwa().trimmed();
    if (nazwa.isEmpty()) throw EORXWDError(kBrakNazwy);
    if (ZnajdzJednostke(Wykazy, nazwa, pomijaneId) >= 0) throw EORXWDError(kNazwaZajeta);
    return nazwa;
}

int TDmORXJednostka::DodajRekord() {
    const QString nazwa = PrzygotujZapis(-1);
    const int kod = Pole("Precyzja").GetAsInteger();
    TORXBazaDanych& db = BazaDanych();
    ZapiszZNazwa(db, QStringLiteral("insert into JM (Nazwa, Precyzja)\r\nvalues ($1, $2)"), {nazwa, Liczba(kod)});
    const int id = db.PobierzAutoId();
    db.RejestrujZmiane(kZmianaDodana, OpisZmianyJednostki(nazwa, kod), kTabelaZmian, id, -1, QString());
    return id;
}

void TDmORXJednostka::AktualizujRekord(int id) {
    const QString nazwa = PrzygotujZapis(id);
    const int kod = Pole("Precyzja").GetAsInteger();
    TORXBazaDanych& db = BazaDanych();
    ZapiszZNazwa(db, QStringLiteral("update JM\r\nset Nazwa = $1,\r\n    Precyzja = $2\r\nwhere JMId = $3"),
                 {nazwa, Liczba(kod), Liczba(id)});
    db.RejestrujZmiane(kZmianaZmieniona, OpisZmianyJednostki(nazwa, kod), kTabelaZmian, id, -1, QString());
}
