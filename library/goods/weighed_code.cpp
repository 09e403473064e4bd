// library/goods/weighed_code.cpp
#include "library/goods/weighed_code.h"

#include "library/base/errors/wd_error.h"
#include "library/goods/unit.h"
#include "library/goods/unit_list.h"
#include "library/parameters/handlers/change_markers.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/config.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/query.h"

#include <algorithm>

namespace {

constexpr int kPrefixNieUnikalny = 2866;
constexpr int kNajwyzszyPrefix = 29;

const QString kIndeksPrefiksu = QStringLiteral("kodwazony_prefix");

QString Tekst(long long value) { return QString::number(value); }

int CyfryPLUZapisane(int wartosc) { return wartosc >= 20 ? 2 : wartosc >= 10 ? 1 : 0; }

TORXModul<TDmORXListaJednostek> JednostkiWgNazwy(TORXKontekst* wykazy) {
    auto jednostki = TDmORXWDBase::Create<TDmORXListaJednostek>(nullptr, false, wykazy);
    jednostki->UstawPoleSortowania(QStringLiteral("Nazwa"));
    jednostki->UstawSortowanieRosnace(true);
    jednostki->Odswiez();
    return jednostki;
}

}  // namespace

void RozlozDodKontrola(int wartosc, int czescStala, int& cyfryPLU, bool& dodatkowaCyfra) {
    const int stala = std::clamp(czescStala, 1, 8);
    cyfryPLU = std::min(CyfryPLUZapisane(wartosc), stala - 1);
    dodatkowaCyfra = wartosc % 10 != 0;
}

int SpakujDodKontrola(int cyfryPLU, bool dodatkowaCyfra) {
    return 10 * std::clamp(cyfryPLU, 0, 2) + (dodatkowaCyfra ? 1 : 0);
}

QString UtworzFormatKoduWazonego(int prefix, int czescStala, int cyfryPLU, bool dodatkowaCyfra) {
    const int stala = std::clamp(czescStala, 1, 8);
    const int plu = std::clamp(cyfryPLU, 0, std::min(2, stala - 1));
    QString format = QStringLiteral("%1").arg(prefix, 2, 10, QLatin1Char('0'));
    format += QString(plu, QLatin1Char('G'));
    format += QString(stala - plu, QLatin1Char('S'));
    if (dodatkowaCyfra) format += QLatin1Char('K');
    while (format.size() < 12) format += QLatin1Char('?');
    return format + QLatin1Char('K');
}

bool CzyNietypowyKodWaga(TORXBazaDanych& bazaDanych) {
    TMConfig konfiguracja;
    bazaDanych.WczytajKonfiguracje(konfiguracja, QStringLiteral("ParametryZewn"));
    TMCfgParam* klucz = konfiguracja.FindParam(QStringLiteral("NietypowyKodWaga"));
    return klucz != nullptr && klucz->GetAsInteger() != 0;
}

void UsunKodWazony(TORXBazaDanych& bazaDanych, int id) {
    TORXZakresTransakcji transakcja(bazaDanych);
    bazaDanych.ExecSQL(QStringLiteral("delete from KodWazony where KWId = $1"), {Tekst(id)});
    OznaczZmianeParametrow(bazaDanych);
    bazaDanych.RejestrujZmiane(TDmORXKodWazony::kZmianaUsuniety, QString(), TDmORXKodWazony::kTabelaZmian, id, -1,
                               QString());
    transakcja.Zatwierdz();
}

int DomyslnaJednostkaKoduWazonego(TDmORXListaJednostek& jednostki, const QString& nazwaKg) {
    int zPrecyzja = -1;
    for (int i = 0; i < jednostki.PobierzLiczbe(); ++i) {
        jednostki.UstawPozycje(i);
        if (jednostki.PobierzNazwe().toLower() == nazwaKg) return jednostki.PobierzId();
        const TMField* precyzja = jednostki.Query.FieldByName(QStringLiteral("Precyzja"));
        // Halves and quarters (negative codes) are no weight unit.
        if (zPrecyzja < 0 && !precyzja->GetIsNull() && precyzja->GetAsInteger() > 0) zPrecyzja = jednostki.PobierzId();
    }
    if (zPrecyzja >= 0) return zPrecyzja;
    jednostki.UstawPozycje(0);  // no unit at all: 2003
    return jednostki.PobierzId();
}

int JednostkaKoduWazonego(TORXKontekst* wykazy, std::optional<int> jmId, const QString& sekcja, const QString& kluczKg) {
    auto jednostki = JednostkiWgNazwy(wykazy);
    if (jmId && jednostki->Znajdz(*jmId, -1)) return *jmId;
    return DomyslnaJednostkaKoduWazonego(*jednostki, TMLgTools::GetString(sekcja, kluczKg, 0, QStringLiteral("kg")));
}

TDmORXKodWazony::TDmORXKodWazony(QObject* owner, TORXKontekst* wykazy) : TDmORXElement(owner, wykazy) {
    Query.Fields().Add(QStringLiteral("KWId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Prefix"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    for (const char* pole : {"CzescStala", "WartoscWKodzie", "DodKontrola", "PrecyzjaWKodzie", "JMId"})
        Query.Fields().Add(QLatin1String(pole), TMFieldType::ftInteger);
}

TMField& TDmORXKodWazony::Pole(const char* nazwa) const { return *Query.FieldByName(QLatin1String(nazwa)); }

int TDmORXKodWazony::Liczba(const char* nazwa) const {
    const TMField& pole = Pole(nazwa);
    return pole.GetIsNull() ? 0 : pole.GetAsInteger();
}

int TDmORXKodWazony::GetPrefix() const { return std::clamp(Liczba("Prefix"), NajnizszyPrefix(), kNajwyzszyPrefix); }

void TDmORXKodWazony::SetPrefix(int prefix) {
    Pole("Prefix").SetAsInteger(std::clamp(prefix, NajnizszyPrefix(), kNajwyzszyPrefix));
}

QString TDmORXKodWazony::GetNazwa() const { return Pole("Nazwa").GetAsString(); }

void TDmORXKodWazony::SetNazwa(const QString& nazwa) { Pole("Nazwa").SetAsString(nazwa.trimmed()); }

int TDmORXKodWazony::GetCzescStala() const { return std::clamp(Liczba("CzescStala"), 1, 8); }

void TDmORXKodWazony::SetCzescStala(int czescStala) { Pole("CzescStala").SetAsInteger(std::clamp(czescStala, 1, 8)); }

int TDmORXKodWazony::GetWartoscWKodzie() const { return Liczba("WartoscWKodzie") != 0 ? 1 : 0; }

void TDmORXKodWazony::SetWartoscWKodzie(int wartosc) { Pole("WartoscWKodzie").SetAsInteger(wartosc != 0 ? 1 : 0); }

int TDmORXKodWazony::GetCyfryPLU() const {
    int plu = 0;
    bool dodatkowa = false;
    RozlozDodKontrola(Liczba("DodKontrola"), Liczba("CzescStala"), plu, dodatkowa);
    return plu;
}

void TDmORXKodWazony::SetCyfryPLU(int cyfryPLU) {
    Pole("DodKontrola").SetAsInteger(SpakujDodKontrola(cyfryPLU, GetDodatkowaCyfraKontrolna()));
}

bool TDmORXKodWazony::GetDodatkowaCyfraKontrolna() const { return Liczba("DodKontrola") % 10 != 0; }

void TDmORXKodWazony::SetDodatkowaCyfraKontrolna(bool jest) {
    // The PLU half as stored, not as the fixed length cuts it, so that a longer fixed part gets it back.
    Pole("DodKontrola").SetAsInteger(SpakujDodKontrola(CyfryPLUZapisane(Liczba("DodKontrola")), jest));
}

int TDmORXKodWazony::GetPrecyzjaWKodzie() const { return std::clamp(Liczba("PrecyzjaWKodzie"), 0, 3); }

void TDmORXKodWazony::SetPrecyzjaWKodzie(int precyzja) {
    Pole("PrecyzjaWKodzie").SetAsInteger(std::clamp(precyzja, 0, 3));
}

int TDmORXKodWazony::GetJMId() const {
    const TMField& jm = Pole("JMId");
    return JednostkaKoduWazonego(Wykazy, jm.GetIsNull() ? std::nullopt : std::optional<int>(jm.GetAsInteger()),
                                 QStringLiteral("OrxWyDok_DOrxKW"), QStringLiteral("noiflistaJedOpisLowerCas"));
}

void TDmORXKodWazony::SetJMId(int jmId) {
    if (jmId <= 0) {
        auto jednostki = JednostkiWgNazwy(Wykazy);
        jednostki->UstawPozycje(0);  // no unit at all: 2003
        jmId = jednostki->PobierzId();
    }
    Pole("JMId").SetAsInteger(jmId);
}

QString TDmORXKodWazony::GetFormat() const {
    return UtworzFormatKoduWazonego(GetPrefix(), GetCzescStala(), GetCyfryPLU(), GetDodatkowaCyfraKontrolna());
}

void TDmORXKodWazony::PrzygotujWczytanie(int id) {
    Query.GetSQL() = QStringLiteral("select * from KodWazony where KWId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXKodWazony::PoOtwarciu(bool nowy, int) {
    nietypowyKodWaga_ = CzyNietypowyKodWaga(BazaDanych());
    if (!nowy) return;
    Pole("Prefix").SetAsInteger(21);
    Pole("Nazwa").SetAsString(QString());
    Pole("CzescStala").SetAsInteger(4);
    Pole("DodKontrola").SetAsInteger(SpakujDodKontrola(0, true));
    Pole("WartoscWKodzie").SetAsInteger(0);
    Pole("PrecyzjaWKodzie").SetAsInteger(3);
}

void TDmORXKodWazony::SprawdzPrefix(int prefix, int pomijaneId) const {
    TKMQuery query;
    BazaDanych().PowiazQuery(query);
    query.GetSQL() = QStringLiteral("select KWId from KodWazony\r\nwhere Prefix = $1\r\n");
    query.Params() = {TMQueryParam::Integer(prefix)};
    if (pomijaneId >= 0) {
        query.GetSQL() += QStringLiteral("and KWId <> $2\r\n");
        query.Params().push_back(TMQueryParam::Integer(pomijaneId));
    }
    query.Open();
    if (query.IsEmpty()) return;
    throw EORXWDError(kPrefixNieUnikalny, query.FieldByName(QStringLiteral("KWId"))->GetAsString());
}

std::vector<std::optional<QString>> TDmORXKodWazony::Wartosci() const {
    auto zapisana = [this](const char* nazwa) -> std::optional<QString> {
        const TMField& pole = Pole(nazwa);
        if (pole.GetIsNull()) return std::nullopt;
        return Tekst(pole.GetAsInteger());
    };
    return {Tekst(GetPrefix()),         GetNazwa(), Tekst(GetCzescStala()), zapisana("WartoscWKodzie"),
            zapisana("DodKontrola"),   Tekst(GetPrecyzjaWKodzie()), Tekst(GetJMId())};
}

void TDmORXKodWazony::ZapiszWiersz(const QString& sql, std::vector<std::optional<QString>> wartosci, int pomijaneId) {
    SprawdzPrefix(GetPrefix(), pomijaneId);
    try {
        BazaDanych().ExecSQL(sql, wartosci);
    } catch (const EORXDBError& e) {
        if (e.SqlState() != QStringLiteral("23505") || !e.Message().contains(kIndeksPrefiksu, Qt::CaseInsensitive))
            throw;
        // Another user saved the prefix meanwhile: name that definition.
        SprawdzPrefix(GetPrefix(), pomijaneId);
        throw EORXWDError(kPrefixNieUnikalny);
    }
}

int TDmORXKodWazony::DodajRekord() {
    ZapiszWiersz(QStringLiteral("insert into KodWazony (Prefix, Nazwa, CzescStala, WartoscWKodzie, DodKontrola, "
                                "PrecyzjaWKodzie, JMId)\r\nvalues ($1, $2, $3, $4, $5, $6, $7)"),
                 Wartosci(), -1);
    TORXBazaDanych& db = BazaDanych();
    const int id = db.PobierzAutoId();
    OznaczZmianeParametrow(db);
    db.RejestrujZmiane(kZmianaDodany, GetFormat(), kTabelaZmian, id, -1, QString());
    return id;
}

void TDmORXKodWazony::AktualizujRekord(int id) {
    std::vector<std::optional<QString>> wartosci = Wartosci();
    wartosci.push_back(Tekst(id));
    ZapiszWiersz(QStringLiteral("update KodWazony\r\n"
                                "set Prefix = $1,\r\n"
                                "    Nazwa = $2,\r\n"
                                "    CzescStala = $3,\r\n"
                                "    WartoscWKodzie = $4,\r\n"
                                "    DodKontrola = $5,\r\n"
                                "    PrecyzjaWKodzie = $6,\r\n"
                                "    JMId = $7\r\n"
                                "where KWId = $8"),
                 std::move(wartosci), id);
    TORXBazaDanych& db = BazaDanych();
    OznaczZmianeParametrow(db);
    db.RejestrujZmiane(kZmianaZmieniony, GetFormat(), kTabelaZmian, id, -1, QString());
}
