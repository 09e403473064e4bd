// library/contractors/countries/country.cpp
#include "library/contractors/countries/country.h"

#include "library/base/errors/wd_error.h"
#include "library/contractors/countries/country_form.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/data_set.h"

namespace {

const QString kPoleKrajId = QStringLiteral("KrajId");
const QString kPoleWalId = QStringLiteral("WalId");
const QString kPoleKod = QStringLiteral("Kod");
const QString kPoleNazwa = QStringLiteral("Nazwa");
const QString kPoleAktywny = QStringLiteral("Aktywny");
const QString kPoleZdjecie = QStringLiteral("ZdjecieFlagi");

// Change registration of countries.
constexpr int kTabelaKrajow = 19;
constexpr int kZmianaDodanie = 165;
constexpr int kZmianaAktualizacja = 166;
constexpr int kZmianaUsuniecie = 167;
constexpr int kZmianaPrzywrocenie = 168;

QString Liczba(long long value) { return QString::number(value); }

// Trimmed, cut to the column's length, trimmed again (a cut may leave blanks at the end).
QString Przytnij(const QString& text, int length) { return text.trimmed().left(length).trimmed(); }

std::optional<QString> Wartosc(const TMField& pole) {
    if (pole.GetIsNull()) return std::nullopt;
    return pole.GetAsString();
}

bool JestWiersz(const TORXResult& r) {
    return !r.rows.empty() && !r.rows.front().empty() && r.rows.front().front().has_value();
}

// One lookup of a country by a column: the first row's id and the other column's text.
int ZnajdzKraj(TORXKontekst* wykazy, const QString& sql, const QString& wartosc, QString& inny) {
    inny.clear();
    TORXBazaDanych& db = *wykazy->GetBazaDanych();
    const TORXResult r = db.Execute(db.ZamienTopNaLimit(sql), {wartosc.trimmed()});
    if (r.rows.empty() || r.rows.front().size() < 2 || !r.rows.front()[0].has_value()) return -1;
    inny = r.rows.front()[1].value_or(QString());
    return r.rows.front()[0]->toInt();
}

}  // namespace

TDmORXKraj::TDmORXKraj(QObject* owner, TORXKontekst* wykazy, bool edytowalny)
    : TDmORXElement(owner, wykazy), edytowalny_(edytowalny) {
    Query.Fields().Add(kPoleKrajId, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleWalId, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleKod, TMFieldType::ftString);
    Query.Fields().Add(kPoleNazwa, TMFieldType::ftString);
    Query.Fields().Add(kPoleAktywny, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleZdjecie, TMFieldType::ftString);
}

int TDmORXKraj::GetWalId() const {
    const TMField* pole = Query.FieldByName(kPoleWalId);
    return pole->GetIsNull() ? -1 : pole->GetAsInteger();
}

void TDmORXKraj::SetWalId(int walId) {
    TMField* pole = Query.FieldByName(kPoleWalId);
    if (walId < 0) pole->SetNull();
    else pole->SetAsInteger(walId);
}

QString TDmORXKraj::GetKod() const { return Query.FieldByName(kPoleKod)->GetAsString(); }
void TDmORXKraj::SetKod(const QString& kod) { Query.FieldByName(kPoleKod)->SetAsString(Przytnij(kod, 10)); }
QString TDmORXKraj::GetNazwa() const { return Query.FieldByName(kPoleNazwa)->GetAsString(); }
void TDmORXKraj::SetNazwa(const QString& nazwa) {
    Query.FieldByName(kPoleNazwa)->SetAsString(Przytnij(nazwa, 60));
}
QString TDmORXKraj::GetZdjecieFlagi() const { return Query.FieldByName(kPoleZdjecie)->GetAsString(); }
void TDmORXKraj::SetZdjecieFlagi(const QString& plik) {
    Query.FieldByName(kPoleZdjecie)->SetAsString(Przytnij(plik, 100));
}
bool TDmORXKraj::GetAktywny() const { return Query.FieldByName(kPoleAktywny)->GetAsInteger() != 0; }
void TDmORXKraj::SetAktywny(bool aktywny) { Query.FieldByName(kPoleAktywny)->SetAsInteger(aktywny ? 1 : 0); }

void TDmORXKraj::DodajStawke(int stawka) {
    stawki_.Dodaj(stawka);
    stawkiZmienione_ = true;
}

void TDmORXKraj::UsunStawke(int index) {
    stawki_.Usun(index);
    stawkiZmienione_ = true;
}

void TDmORXKraj::WczytajStawki(TORXStawkiVat& stawki, int krajId) const {
    stawki.Wyczysc();
    TMDataSet wiersze;
    wiersze.SetResult({{QStringLiteral("Stawka"), TMFieldType::ftInteger}},
                      BazaDanych()
                          .Execute(QStringLiteral("select Stawka from KrajStawka where KrajId = $1"), {Liczba(krajId)})
                          .rows);
    const TMField* stawka = wiersze.FieldByName(QStringLiteral("Stawka"));
    for (wiersze.First(); !wiersze.Eof(); wiersze.Next()) stawki.Dodaj(PobierzStawkeVat(*stawka));
}

std::unique_ptr<IORXFormularzElementu> TDmORXKraj::UtworzFormularz() {
    return std::make_unique<TFmORXFormularzKraju>(nullptr, this);
}

bool TDmORXKraj::CzySaZmianyWBuforze() { return TDmORXElement::CzySaZmianyWBuforze() || stawkiZmienione_; }

void TDmORXKraj::PrzygotujWczytanie(int id) {
    Query.GetSQL() =
        QStringLiteral("select KrajId, WalId, Kod, Nazwa, Aktywny, ZdjecieFlagi from Kraj where KrajId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXKraj::PoOtwarciu(bool nowy, int id) {
    stawki_.Wyczysc();
    if (nowy) {
        SetWalId(-1);
        SetKod(QString());
        SetNazwa(QString());
        SetAktywny(true);
    } else {
        WczytajStawki(stawki_, id);
    }
    stawkiZmienione_ = false;
}

void TDmORXKraj::SprawdzPrzedZapisem(int id) const {
    if (GetNazwa().trimmed().isEmpty()) throw EORXWDError(2934);
    if (GetKod().trimmed().isEmpty()) throw EORXWDError(2935);
    if (GetWalId() < 0) throw EORXWDError(2937);
    TORXBazaDanych& db = BazaDanych();
    const QString kod = GetKod();
    const TORXResult inny =
        id < 0 ? db.Execute(QStringLiteral("select KrajId from Kraj where Kod = $1"), {kod})
               : db.Execute(QStringLiteral("select KrajId from Kraj where Kod = $1 and KrajId <> $2"), {kod, Liczba(id)});
    if (!inny.rows.empty()) throw EORXWDError(2936);
    if (db.Execute(QStringLiteral("select WalId from Waluta where WalId = $1"), {Liczba(GetWalId())}).rows.empty())
        throw EORXWDError(2938);
}

std::vector<std::optional<QString>> TDmORXKraj::WartosciKolumn() const {
    return {Wartosc(*Query.FieldByName(kPoleWalId)), Wartosc(*Query.FieldByName(kPoleKod)),
            Wartosc(*Query.FieldByName(kPoleNazwa)), Liczba(GetAktywny() ? 1 : 0),
            Wartosc(*Query.FieldByName(kPoleZdjecie))};
}

void TDmORXKraj::ZapiszStawki(int id) const {
    for (int i = 0; i < stawki_.GetIlosc(); ++i)
        BazaDanych().ExecSQL(QStringLiteral("insert into KrajStawka (KrajId, Stawka) values ($1, $2)"),
                             {Liczba(id), Liczba(stawki_.GetStawka(i))});
}

int TDmORXKraj::DodajRekord() {
    SprawdzPrzedZapisem(-1);
    TORXBazaDanych& db = BazaDanych();
    db.ExecSQL(QStringLiteral("insert into Kraj (WalId, Kod, Nazwa, Aktywny, ZdjecieFlagi)\r\n"
                              "values ($1, $2, $3, $4, $5)"),
               WartosciKolumn());
    const int id = db.PobierzAutoId();
    ZapiszStawki(id);
    db.RejestrujZmiane(kZmianaDodanie, OpisKraju(GetWalId(), GetKod(), GetNazwa()), kTabelaKrajow, id, -1, QString());
    return id;
}

void TDmORXKraj::AktualizujRekord(int id) {
    SprawdzPrzedZapisem(id);
    TORXBazaDanych& db = BazaDanych();
    TORXParameters wartosci = WartosciKolumn();
    wartosci.push_back(Liczba(id));
    db.ExecSQL(QStringLiteral("update Kraj\r\nset WalId = $1,\r\n    Kod = $2,\r\n    Nazwa = $3,\r\n"
                              "    Aktywny = $4,\r\n    ZdjecieFlagi = $5\r\nwhere KrajId = $6"),
               wartosci);
    // Rates that equal the stored ones are left alone, whatever was added and removed in between.
    TORXStawkiVat zapisane;
    WczytajStawki(zapisane, id);
    if (!zapisane.CzyRowne(stawki_)) {
        db.ExecSQL(QStringLiteral("delete from KrajStawka where KrajId = $1"), {Liczba(id)});
        ZapiszStawki(id);
    }
    db.RejestrujZmiane(kZmianaAktualizacja, OpisKraju(GetWalId(), GetKod(), GetNazwa()), kTabelaKrajow, id, -1,
                       QString());
}

void UsunKraj(TORXBazaDanych& db, int krajId) {
    TORXZakresTransakcji transakcja(db);
    const TORXParameters id = {Liczba(krajId)};
    struct Sprawdzenie {
        const char* Sql;
        int Kod;
    };
    static const Sprawdzenie kSprawdzenia[] = {
        {"select min(SklepId) as MinSklepId from Sklep where KrajId = $1", 2939},
        {"select min(HarmId) as MinHarmId from HarmWpis where KrajId = $1", 2940},
        {"select min(KontrId) as MinKontrId from Kontrahent where KontrKrajId = $1", 2962},
    };
    for (const Sprawdzenie& s : kSprawdzenia)
        if (JestWiersz(db.Execute(QString::fromLatin1(s.Sql), id))) throw EORXWDError(s.Kod);
    db.ExecSQL(QStringLiteral("update Kraj set Aktywny = 0 where KrajId = $1"), id);
    db.RejestrujZmiane(kZmianaUsuniecie, QString(), kTabelaKrajow, krajId, -1, QString());
    transakcja.Zatwierdz();
}

void PrzywrocKraj(TORXBazaDanych& db, int krajId) {
    TORXZakresTransakcji transakcja(db);
    db.ExecSQL(QStringLiteral("update Kraj set Aktywny = 1 where KrajId = $1"), {Liczba(krajId)});
    db.RejestrujZmiane(kZmianaPrzywrocenie, QString(), kTabelaKrajow, krajId, -1, QString());
    transakcja.Zatwierdz();
}

QString OpisKraju(int walId, const QString& kod, const QString& nazwa) {
    return kod.trimmed() + QStringLiteral("/WalId=") + Liczba(walId) + QStringLiteral("/") + nazwa;
}

int ZnajdzKrajPoKodzie(TORXKontekst* wykazy, const QString& kod, QString& nazwa) {
    return ZnajdzKraj(wykazy, QStringLiteral("select top 1 KrajId, Nazwa from Kraj where Kod = $1"), kod, nazwa);
}

int ZnajdzKrajPoNazwie(TORXKontekst* wykazy, const QString& nazwa, QString& kod) {
    return ZnajdzKraj(wykazy, QStringLiteral("select top 1 KrajId, Kod from Kraj where Nazwa = $1"), nazwa, kod);
}
