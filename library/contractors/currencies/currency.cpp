// library/contractors/currencies/currency.cpp
#include "library/contractors/currencies/currency.h"

#include "library/base/errors/wd_error.h"
#include "library/common/helpers/number_helpers.h"
#include "library/contractors/currencies/currency_form.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/language_texts.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxWal");

const QString kWalId = QStringLiteral("WalId");
const QString kKod = QStringLiteral("Kod");
const QString kNazwa = QStringLiteral("Nazwa");
const QString kKurs = QStringLiteral("Kurs");
const QString kKursZak = QStringLiteral("KursZak");
const QString kSpread = QStringLiteral("Spread");
const QString kSpreadZak = QStringLiteral("SpreadZak");
const QString kZnaczenie = QStringLiteral("Znaczenie");
const QString kAktywny = QStringLiteral("Aktywny");
const QString kSkrot1 = QStringLiteral("Skrot1");
const QString kSkrot100 = QStringLiteral("Skrot100");
const QString kUkrycNaKasie = QStringLiteral("UkrycNaKasie");
const QString kData = QStringLiteral("Data");

constexpr int kDlugoscKodu = 10;
constexpr int kDlugoscNazwy = 40;
constexpr int kDlugoscSkrotu = 10;

QString Liczba(long long value) { return QString::number(value); }

QString Przyciety(const QString& text, int length) { return text.trimmed().left(length).trimmed(); }

// A number of a field as a bound value: NULL stays NULL; beyond the write limit raises 2006.
std::optional<QString> LiczbaPola(const TMField& field) {
    if (field.GetIsNull()) return std::nullopt;
    return FormatujKursDlaBazy(field.GetAsExtended());
}

std::optional<QString> TekstPola(const TMField& field) {
    if (field.GetIsNull()) return std::nullopt;
    return field.GetAsString();
}

// The day of a date-time as the canonical day text of a bound value.
QString Dzien(int dayNumber) { return QDateFromDateTime(dayNumber).toString(Qt::ISODate); }

int NumerDnia(TDateTime value) { return static_cast<int>(std::floor(value)); }

bool CzyPowtorzonyKlucz(const EORXDBError& e) { return e.SqlState() == QStringLiteral("23505"); }

// The columns of one side of a history row, in the order they are written.
struct Strona {
    const char* zrodlowy;
    const char* spread;
    const char* kurs;
    const char* nrTabeli;
};
constexpr Strona kSprzedaz{"KursZr", "Spread", "Kurs", "NrTabeli"};
constexpr Strona kZakup{"KursZakZr", "SpreadZak", "KursZak", "NrTabeliZak"};

// The four values of a side from the current row of the history.
TORXParameters WartosciStrony(const TKMQuery& kursy, const Strona& strona) {
    return {LiczbaPola(*kursy.FieldByName(QLatin1String(strona.zrodlowy))),
            LiczbaPola(*kursy.FieldByName(QLatin1String(strona.spread))),
            LiczbaPola(*kursy.FieldByName(QLatin1String(strona.kurs))),
            TekstPola(*kursy.FieldByName(QLatin1String(strona.nrTabeli)))};
}

TORXParameters PusteWartosci() { return {std::nullopt, std::nullopt, std::nullopt, std::nullopt}; }

}  // namespace

TDmORXWaluta::TDmORXWaluta(QObject* owner, TORXKontekst* wykazy)
    : TDmORXElement(owner, wykazy), dniSprzedazy_(100, 100), dniZakupu_(100, 100) {
    Query.Fields().Add(kWalId, TMFieldType::ftInteger);
    Query.Fields().Add(kKod, TMFieldType::ftString);
    Query.Fields().Add(kNazwa, TMFieldType::ftString);
    Query.Fields().Add(kKurs, TMFieldType::ftExtended);
    Query.Fields().Add(kKursZak, TMFieldType::ftExtended);
    Query.Fields().Add(kSpread, TMFieldType::ftExtended);
    Query.Fields().Add(kSpreadZak, TMFieldType::ftExtended);
    Query.Fields().Add(kZnaczenie, TMFieldType::ftInteger);
    Query.Fields().Add(kAktywny, TMFieldType::ftInteger);
    Query.Fields().Add(kSkrot1, TMFieldType::ftString);
    Query.Fields().Add(kSkrot100, TMFieldType::ftString);
    Query.Fields().Add(kUkrycNaKasie, TMFieldType::ftInteger);

    QKursy.SetCachedUpdates(true);
    QKursy.Fields().Add(kWalId, TMFieldType::ftInteger);
    QKursy.Fields().Add(kData, TMFieldType::ftDateTime)->SetOnGetText([](const TMField& field, QString& text, bool) {
        text = field.GetIsNull() ? QString() : TdtTools::ToString(field.GetAsDateTime(), TdtTools::kFormDate);
    });
    const auto kurs = [](const TMField& field, QString& text, bool display) {
        text = field.GetIsNull() ? QString() : FormatujKurs(display, field.GetAsExtended());
    };
    const auto spread = [](const TMField& field, QString& text, bool) {
        text = field.GetIsNull() ? QString() : FormatujSpread(2, field.GetAsExtended());
    };
    for (const Strona& strona : {kSprzedaz, kZakup}) {
        QKursy.Fields().Add(QLatin1String(strona.zrodlowy), TMFieldType::ftExtended)->SetOnGetText(kurs);
        QKursy.Fields().Add(QLatin1String(strona.spread), TMFieldType::ftExtended)->SetOnGetText(spread);
        QKursy.Fields().Add(QLatin1String(strona.kurs), TMFieldType::ftExtended)->SetOnGetText(kurs);
        QKursy.Fields().Add(QLatin1String(strona.nrTabeli), TMFieldType::ftString);
    }
}

// --- fields -----------------------------------------------------------------------------------------------------

QString TDmORXWaluta::GetKod() const { return Query.FieldByName(kKod)->GetAsString().trimmed(); }
void TDmORXWaluta::SetKod(const QString& kod) { Query.FieldByName(kKod)->SetAsString(Przyciety(kod, kDlugoscKodu)); }
QString TDmORXWaluta::GetNazwa() const { return Query.FieldByName(kNazwa)->GetAsString().trimmed(); }
void TDmORXWaluta::SetNazwa(const QString& nazwa) {
    Query.FieldByName(kNazwa)->SetAsString(Przyciety(nazwa, kDlugoscNazwy));
}
QString TDmORXWaluta::GetSkrot1() const { return Query.FieldByName(kSkrot1)->GetAsString().trimmed(); }
void TDmORXWaluta::SetSkrot1(const QString& skrot) {
    Query.FieldByName(kSkrot1)->SetAsString(Przyciety(skrot, kDlugoscSkrotu));
}
QString TDmORXWaluta::GetSkrot100() const { return Query.FieldByName(kSkrot100)->GetAsString().trimmed(); }
void TDmORXWaluta::SetSkrot100(const QString& skrot) {
    Query.FieldByName(kSkrot100)->SetAsString(Przyciety(skrot, kDlugoscSkrotu));
}

long double TDmORXWaluta::GetKurs() const { return GetDomyslna() ? 1 : PobierzKursZPola(*Query.FieldByName(kKurs)); }
void TDmORXWaluta::SetKurs(long double kurs) { UstawKursWPolu(*Query.FieldByName(kKurs), kurs); }
long double TDmORXWaluta::GetKursZak() const {
    return GetDomyslna() ? 1 : PobierzKursZPola(*Query.FieldByName(kKursZak));
}
void TDmORXWaluta::SetKursZak(long double kurs) { UstawKursWPolu(*Query.FieldByName(kKursZak), kurs); }
long double TDmORXWaluta::GetSpread() const {
    return GetDomyslna() ? 0 : PobierzSpreadZPola(*Query.FieldByName(kSpread));
}
void TDmORXWaluta::SetSpread(long double spread) { UstawSpreadWPolu(*Query.FieldByName(kSpread), spread); }
long double TDmORXWaluta::GetSpreadZak() const {
    return GetDomyslna() ? 0 : PobierzSpreadZPola(*Query.FieldByName(kSpreadZak));
}
void TDmORXWaluta::SetSpreadZak(long double spread) { UstawSpreadWPolu(*Query.FieldByName(kSpreadZak), spread); }

bool TDmORXWaluta::GetAktywny() const {
    const TMField* f = Query.FieldByName(kAktywny);
    return !f->GetIsNull() && f->GetAsInteger() != 0;
}
void TDmORXWaluta::SetAktywny(bool aktywny) { Query.FieldByName(kAktywny)->SetAsInteger(aktywny ? 1 : 0); }
bool TDmORXWaluta::GetUkrycNaKasie() const {
    const TMField* f = Query.FieldByName(kUkrycNaKasie);
    return !f->GetIsNull() && f->GetAsInteger() != 0;
}
void TDmORXWaluta::SetUkrycNaKasie(bool ukryc) { Query.FieldByName(kUkrycNaKasie)->SetAsInteger(ukryc ? 1 : 0); }

bool TDmORXWaluta::Bit(int bit) const {
    const TMField* f = Query.FieldByName(kZnaczenie);
    return !f->GetIsNull() && (f->GetAsInteger() & bit) != 0;
}

void TDmORXWaluta::UstawBit(int bit, bool value) {
    TMField* f = Query.FieldByName(kZnaczenie);
    const int znaczenie = f->GetIsNull() ? 0 : f->GetAsInteger();
    f->SetAsInteger(value ? (znaczenie | bit) : (znaczenie & ~bit));
}

bool CzyWalutaDomyslna(const TMField& znaczenie) {
    return !znaczenie.GetIsNull() && (znaczenie.GetAsInteger() & TDmORXWaluta::kBitDomyslna) != 0;
}

// --- the record's life --------------------------------------------------------------------------------------------

std::unique_ptr<IORXFormularzElementu> TDmORXWaluta::UtworzFormularz() {
    return std::make_unique<TFmORXFormularzWaluty>(nullptr, this);
}

bool TDmORXWaluta::CzySaZmianyWBuforze() {
    return TDmORXElement::CzySaZmianyWBuforze() || !dniSprzedazy_.GetIsEmpty() || !dniZakupu_.GetIsEmpty();
}

void TDmORXWaluta::PrzygotujWczytanie(int id) {
    Query.GetSQL() = QStringLiteral("select * from Waluta where WalId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXWaluta::ZamknijPowiazane() {
    dniSprzedazy_.Clear();
    dniZakupu_.Clear();
    QKursy.Close();
    TDmORXElement::ZamknijPowiazane();
}

void TDmORXWaluta::PoOtwarciu(bool nowy, int id) {
    dniSprzedazy_.Clear();
    dniZakupu_.Clear();
    QKursy.Close();
    BazaDanych().PowiazQuery(QKursy);
    if (nowy) {
        SetKod(QString());
        SetNazwa(QString());
        SetSkrot1(QString());
        SetSkrot100(QString());
        SetKurs(1);
        SetDomyslna(false);
        SetReszta(true);
        SetAktywny(true);
        SetUkrycNaKasie(false);
        QKursy.GetSQL().clear();
        QKursy.Params().clear();
        QKursy.SetOpenEmpty(true);
    } else {
        QKursy.GetSQL() = QStringLiteral("select * from KursWaluty\r\nwhere WalId = $1\r\norder by WalId, Data");
        QKursy.Params() = {TMQueryParam::Integer(id)};
        QKursy.SetOpenEmpty(false);
    }
}

void TDmORXWaluta::SprawdzPrzedZapisem(int pomijaneId) {
    const QString kod = GetKod();
    if (kod.isEmpty()) throw EORXWDError(2918);

    int id = -1;
    bool aktywna = false;
    QString nazwa;
    QString kodZnaleziony;
    if (ZnajdzWaluteWgKodu(Wykazy, id, aktywna, nazwa, kodZnaleziony, kod, pomijaneId))
        throw EORXWDError(2919, OpisWaluty(id, aktywna, nazwa, kodZnaleziony));

    if (GetDomyslna()) {
        QString skrot1;
        QString skrot100;
        if (ZnajdzWaluteKrajowa(Wykazy, id, aktywna, nazwa, kodZnaleziony, skrot1, skrot100, pomijaneId))
            throw EORXWDError(2920, OpisWaluty(id, aktywna, nazwa, kodZnaleziony));
    }

    TMField* kursZak = Query.FieldByName(kKursZak);
    const TMField* kurs = Query.FieldByName(kKurs);
    if (kursZak->GetIsNull() && !kurs->GetIsNull()) kursZak->SetAsExtended(kurs->GetAsExtended());
}

QString TDmORXWaluta::TekstZmiany() const {
    // Read by other programs: the same text whatever the user's locale.
    return GetKod() + QLatin1Char('/') + QString::number(static_cast<double>(GetKurs()), 'f', 4) + QLatin1Char('/') +
           QString::number(static_cast<double>(GetKursZak()), 'f', 4);
}

int TDmORXWaluta::DodajRekord() {
    SprawdzPrzedZapisem(-1);

    TORXBazaDanych& db = BazaDanych();
    const bool domyslna = GetDomyslna();
    const auto liczba = [&](const QString& pole, const char* dlaDomyslnej) -> std::optional<QString> {
        if (domyslna) return QString::fromLatin1(dlaDomyslnej);
        return LiczbaPola(*Query.FieldByName(pole));
    };
    const TORXParameters wartosci = {GetKod(),
                                     GetNazwa(),
                                     liczba(kKurs, "1.0"),
                                     liczba(kKursZak, "1.0"),
                                     liczba(kSpread, "0.0"),
                                     liczba(kSpreadZak, "0.0"),
                                     Query.FieldByName(kZnaczenie)->GetAsString(),
                                     Liczba(GetAktywny() ? 1 : 0),
                                     GetSkrot1(),
                                     GetSkrot100(),
                                     Liczba(GetUkrycNaKasie() ? 1 : 0)};
    TORXResult wstawiony;
    try {
        // The id comes back with the insert itself, so nothing written in between (the change register) can
        // stand in for it.
        wstawiony = db.Execute(
            QStringLiteral("insert into Waluta (Kod, Nazwa, Kurs, KursZak, Spread, SpreadZak, Znaczenie, Aktywny, "
                           "Skrot1, Skrot100, UkrycNaKasie)\r\n"
                           "values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)\r\nreturning WalId"),
            wartosci);
    } catch (const EORXDBError& e) {
        if (!CzyPowtorzonyKlucz(e)) throw;
        SprawdzPrzedZapisem(-1);  // the code was taken meanwhile: 2919
        throw;
    }
    const int id = wstawiony.Scalar().toInt();

    if (QKursy.IsOpen()) ZapiszKursy(id, true);
    db.RejestrujZmiane(kZmianaDodana, TekstZmiany(), kTabelaZmian, id, -1, QString());
    if (!GetAktywny()) db.RejestrujZmiane(kZmianaUsunieta, QString(), kTabelaZmian, id, -1, QString());
    return id;
}

void TDmORXWaluta::AktualizujRekord(int id) {
    TORXBazaDanych& db = BazaDanych();
    const TORXResult zapisany = db.Execute(QStringLiteral("select Aktywny from Waluta where WalId = $1"), {Liczba(id)});
    const bool byla = zapisany.rows.empty() ? GetAktywny() : zapisany.Scalar().toInt() != 0;

    SprawdzPrzedZapisem(id);

    const bool domyslna = GetDomyslna();
    QString sql = QStringLiteral("update Waluta set\r\n");
    TORXParameters wartosci;
    const auto dodaj = [&](const QString& kolumna, const std::optional<QString>& wartosc, bool ostatnia) {
        wartosci.push_back(wartosc);
        sql += QLatin1Char(' ') + kolumna + QStringLiteral(" = $") + Liczba(static_cast<long long>(wartosci.size())) +
               (ostatnia ? QStringLiteral("\r\n") : QStringLiteral(",\r\n"));
    };
    if (CzyPrawoEdycjiWalut(Wykazy)) {
        dodaj(kKod, GetKod(), false);
        dodaj(kNazwa, GetNazwa(), false);
        dodaj(kZnaczenie, Query.FieldByName(kZnaczenie)->GetAsString(), false);
        dodaj(kAktywny, Liczba(GetAktywny() ? 1 : 0), false);
        dodaj(kSkrot1, GetSkrot1(), false);
        dodaj(kSkrot100, GetSkrot100(), false);
        dodaj(kUkrycNaKasie, Liczba(GetUkrycNaKasie() ? 1 : 0), false);
    }
    const auto liczba = [&](const QString& pole, const char* dlaDomyslnej) -> std::optional<QString> {
        if (domyslna) return QString::fromLatin1(dlaDomyslnej);
        return LiczbaPola(*Query.FieldByName(pole));
    };
    dodaj(kKurs, liczba(kKurs, "1.0"), false);
    dodaj(kKursZak, liczba(kKursZak, "1.0"), false);
    dodaj(kSpread, liczba(kSpread, "0.0"), false);
    dodaj(kSpreadZak, liczba(kSpreadZak, "0.0"), true);
    wartosci.push_back(Liczba(id));
    sql += QStringLiteral("where WalId = $") + Liczba(static_cast<long long>(wartosci.size()));
    try {
        db.ExecSQL(sql, wartosci);
    } catch (const EORXDBError& e) {
        if (!CzyPowtorzonyKlucz(e)) throw;
        SprawdzPrzedZapisem(id);
        throw;
    }

    if (QKursy.IsOpen()) ZapiszKursy(id, false);
    db.RejestrujZmiane(kZmianaZmieniona, TekstZmiany(), kTabelaZmian, id, -1, QString());
    // What the row holds now decides the registration: without right 1 the flag was not written.
    const bool jest = db.Execute(QStringLiteral("select Aktywny from Waluta where WalId = $1"), {Liczba(id)})
                          .Scalar()
                          .toInt() != 0;
    if (byla && !jest) db.RejestrujZmiane(kZmianaUsunieta, QString(), kTabelaZmian, id, -1, QString());
    if (!byla && jest) db.RejestrujZmiane(kZmianaPrzywrocona, QString(), kTabelaZmian, id, -1, QString());
}

// --- the history --------------------------------------------------------------------------------------------------

void TDmORXWaluta::OznaczZmianeKursu(bool sprzedaz, TDateTime data) {
    (sprzedaz ? dniSprzedazy_ : dniZakupu_).Add(NumerDnia(data));
}

void TDmORXWaluta::ZapiszKursy(int id, bool nowa) {
    if (id < 0 || !QKursy.IsOpen()) return;

    // Every marked day once, with the position of its row in the history (-1: no row any more).
    std::map<int, int> dni;
    for (int dzien : dniSprzedazy_.Values()) dni[dzien] = -1;
    for (int dzien : dniZakupu_.Values()) dni[dzien] = -1;
    const TMField* data = QKursy.FieldByName(kData);
    const int pozycja = QKursy.GetPosition();
    QKursy.BeginScrollUpdate();
    for (int i = 0; i < QKursy.GetCount(); ++i) {
        QKursy.SetPosition(i);
        if (data->GetIsNull()) continue;
        auto dzien = dni.find(NumerDnia(data->GetAsDateTime()));
        if (dzien != dni.end() && dzien->second < 0) dzien->second = i;
    }
    if (pozycja >= 0 && pozycja < QKursy.GetCount()) QKursy.SetPosition(pozycja);
    QKursy.EndScrollUpdate();

    TORXBazaDanych& db = BazaDanych();
    const QString walId = Liczba(id);
    const QString usun = QStringLiteral("delete from KursWaluty\r\nwhere WalId = $1 and Data = $2");
    for (const auto& [dzien, wiersz] : dni) {
        const bool sprzedaz = dniSprzedazy_.Contains(dzien);
        const bool zakup = dniZakupu_.Contains(dzien);
        const QString dataDnia = Dzien(dzien);

        bool zapisany = false;
        bool zapisanaSprzedaz = false;
        bool zapisanyZakup = false;
        if (!nowa) {
            const TORXResult r = db.Execute(
                QStringLiteral("select Kurs, KursZak from KursWaluty\r\nwhere WalId = $1 and Data = $2"),
                {walId, dataDnia});
            if (!r.rows.empty()) {
                zapisany = true;
                zapisanaSprzedaz = r.rows.front().at(0).has_value();
                zapisanyZakup = r.rows.front().at(1).has_value();
            }
        }

        if (wiersz < 0) {
            if (!zapisany) continue;
            // The day was removed here. A side this user did not touch and another user stored keeps the row;
            // the sides removed here are cleared in it.
            const bool zostaje = (!sprzedaz && zapisanaSprzedaz) || (!zakup && zapisanyZakup);
            if (!zostaje) {
                db.ExecSQL(usun, {walId, dataDnia});
                continue;
            }
            QString sql = QStringLiteral("update KursWaluty set\r\n");
            QStringList kolumny;
            for (const Strona* strona : {sprzedaz ? &kSprzedaz : nullptr, zakup ? &kZakup : nullptr}) {
                if (!strona) continue;
                for (const char* kolumna : {strona->zrodlowy, strona->spread, strona->kurs, strona->nrTabeli})
                    kolumny << QLatin1Char(' ') + QLatin1String(kolumna) + QStringLiteral(" = null");
            }
            db.ExecSQL(sql + kolumny.join(QStringLiteral(",\r\n")) +
                           QStringLiteral("\r\nwhere WalId = $1 and Data = $2"),
                       {walId, dataDnia});
            continue;
        }

        QKursy.SetPosition(wiersz);
        const bool maSprzedaz = !QKursy.FieldByName(kKurs)->GetIsNull();
        const bool maZakup = !QKursy.FieldByName(kKursZak)->GetIsNull();

        if (nowa || !zapisany) {
            const bool zSprzedaza = sprzedaz && maSprzedaz;
            const bool zZakupem = zakup && maZakup;
            if (!zSprzedaza && !zZakupem) continue;
            TORXParameters wartosci = {walId, dataDnia};
            for (const auto& strona : {zSprzedaza ? WartosciStrony(QKursy, kSprzedaz) : PusteWartosci(),
                                       zZakupem ? WartosciStrony(QKursy, kZakup) : PusteWartosci()})
                wartosci.insert(wartosci.end(), strona.begin(), strona.end());
            db.ExecSQL(QStringLiteral("insert into KursWaluty (WalId, Data, KursZr, Spread, Kurs, NrTabeli, "
                                      "KursZakZr, SpreadZak, KursZak, NrTabeliZak)\r\n"
                                      "values ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)"),
                       wartosci);
            continue;
        }

        const bool zostaje = (!sprzedaz && zapisanaSprzedaz) || (!zakup && zapisanyZakup) ||
                             (sprzedaz && maSprzedaz) || (zakup && maZakup);
        if (!zostaje) {
            db.ExecSQL(usun, {walId, dataDnia});
            continue;
        }
        // Only the sides changed here are written: the other side of the day may be another user's.
        TORXParameters wartosci = {walId, dataDnia};
        QStringList kolumny;
        for (const Strona* strona : {sprzedaz ? &kSprzedaz : nullptr, zakup ? &kZakup : nullptr}) {
            if (!strona) continue;
            const TORXParameters strony = WartosciStrony(QKursy, *strona);
            int k = 0;
            for (const char* kolumna : {strona->zrodlowy, strona->spread, strona->kurs, strona->nrTabeli}) {
                wartosci.push_back(strony.at(static_cast<std::size_t>(k++)));
                kolumny << QLatin1Char(' ') + QLatin1String(kolumna) + QStringLiteral(" = $") +
                               Liczba(static_cast<long long>(wartosci.size()));
            }
        }
        db.ExecSQL(QStringLiteral("update KursWaluty set\r\n") + kolumny.join(QStringLiteral(",\r\n")) +
                       QStringLiteral("\r\nwhere WalId = $1 and Data = $2"),
                   wartosci);
    }
}

bool TDmORXWaluta::PobierzKursNaDzien(TDateTime moment, long double& kurs, QString& nrTabeli, TDateTime& data) {
    TORXBazaDanych& db = BazaDanych();
    const TORXSqlDialect& sql = db.Sql();
    // Only a day that holds a sale rate answers: a purchase-only day would read as a rate of 0.
    const TORXResult r = db.Execute(QStringLiteral("SELECT ") + sql.Top(1) +
                                        QStringLiteral("NrTabeli, Kurs, Data FROM KursWaluty WHERE Data < $1\r\n"
                                                       " AND WalId = $2 AND Kurs is not null\r\n"
                                                       "ORDER BY Data Desc") +
                                        sql.Limit(1),
                                    {Dzien(NumerDnia(moment)), Liczba(PobierzId())});
    if (r.rows.empty()) {
        kurs = GetKurs();
        nrTabeli.clear();
        data = Today();
        return false;
    }
    const TMRawRow& wiersz = r.rows.front();
    nrTabeli = wiersz.at(0).value_or(QString());
    kurs = std::round(wiersz.at(1).value_or(QStringLiteral("0")).toDouble() * 10000.0) / 10000.0L;
    data = DateTimeFromQDate(QDate::fromString(wiersz.at(2).value_or(QString()).left(10), Qt::ISODate));
    return true;
}

// --- free functions -----------------------------------------------------------------------------------------------

bool ZnajdzWaluteKrajowa(TORXKontekst* wykazy, int& id, bool& aktywna, QString& nazwa, QString& kod,
                         QString& skrot1, QString& skrot100, int pomijaneId) {
    id = -1;
    aktywna = true;
    nazwa = QStringLiteral("Złoty");
    kod = QStringLiteral("PLN");
    skrot1 = QStringLiteral("zł");
    skrot100 = QStringLiteral("gr");

    TKMQuery query;
    wykazy->GetBazaDanych()->PowiazQuery(query);
    query.GetSQL() = QStringLiteral("select WalId, Kod, Nazwa, Aktywny, Skrot1, Skrot100, Znaczenie from Waluta\r\n");
    if (pomijaneId >= 0) {
        query.GetSQL() += QStringLiteral("where WalId <> $1\r\n");
        query.Params() = {TMQueryParam::Integer(pomijaneId)};
    }
    query.GetSQL() += QStringLiteral("order by WalId");
    query.Open();

    const auto wypelnij = [&] {
        id = query.FieldByName(kWalId)->GetAsInteger();
        aktywna = query.FieldByName(kAktywny)->GetAsInteger() != 0;
        nazwa = query.FieldByName(kNazwa)->GetAsString().trimmed();
        kod = query.FieldByName(kKod)->GetAsString().trimmed();
        skrot1 = query.FieldByName(kSkrot1)->GetAsString().trimmed();
        skrot100 = query.FieldByName(kSkrot100)->GetAsString().trimmed();
    };
    for (query.First(); !query.Eof(); query.Next()) {
        if (CzyWalutaDomyslna(*query.FieldByName(kZnaczenie))) {
            wypelnij();
            return true;
        }
    }
    for (query.First(); !query.Eof(); query.Next()) {
        if (query.FieldByName(kKod)->GetAsString().trimmed().compare(QStringLiteral("PLN"), Qt::CaseInsensitive) ==
            0) {
            wypelnij();
            if (skrot1.isEmpty()) skrot1 = QStringLiteral("zł");
            if (skrot100.isEmpty()) skrot100 = QStringLiteral("gr");
            return false;
        }
    }
    return false;
}

namespace {

bool ZnajdzWaluteWg(TORXKontekst* wykazy, const QString& kolumna, const QString& szukany, int pomijaneId, int& id,
                    bool& aktywna, QString& nazwa, QString& kod) {
    id = -1;
    aktywna = false;
    nazwa.clear();
    kod.clear();
    TORXParameters wartosci = {szukany.trimmed()};
    QString sql = QStringLiteral("select WalId, Kod, Nazwa, Aktywny from Waluta\r\nwhere ") + kolumna +
                  QStringLiteral(" = $1\r\n");
    if (pomijaneId >= 0) {
        sql += QStringLiteral("and WalId <> $2\r\n");
        wartosci.push_back(Liczba(pomijaneId));
    }
    const TORXResult r = wykazy->GetBazaDanych()->Execute(sql + QStringLiteral("order by WalId"), wartosci);
    if (r.rows.empty()) return false;
    const TMRawRow& wiersz = r.rows.front();
    id = wiersz.at(0).value_or(QStringLiteral("-1")).toInt();
    kod = wiersz.at(1).value_or(QString()).trimmed();
    nazwa = wiersz.at(2).value_or(QString()).trimmed();
    aktywna = wiersz.at(3).value_or(QStringLiteral("0")).toInt() != 0;
    return true;
}

}  // namespace

bool ZnajdzWaluteWgKodu(TORXKontekst* wykazy, int& id, bool& aktywna, QString& nazwa, QString& kodZnaleziony,
                        const QString& kod, int pomijaneId) {
    return ZnajdzWaluteWg(wykazy, kKod, kod, pomijaneId, id, aktywna, nazwa, kodZnaleziony);
}

bool ZnajdzWaluteWgNazwy(TORXKontekst* wykazy, int& id, bool& aktywna, QString& nazwaZnaleziona, QString& kod,
                         const QString& nazwa, int pomijaneId) {
    return ZnajdzWaluteWg(wykazy, kNazwa, nazwa, pomijaneId, id, aktywna, nazwaZnaleziona, kod);
}

QString OpisWaluty(int id, bool aktywna, const QString& nazwa, const QString& kod) {
    return QLatin1Char('"') + nazwa + QStringLiteral("\" (id: ") + QString::number(id) +
           TMLgTools::GetString(kSekcja, QStringLiteral("str_00001"), 0, QStringLiteral(", status: ")) +
           (aktywna ? TMLgTools::GetString(kSekcja, QStringLiteral("str_00002"), 0, QStringLiteral("aktywna"))
                    : TMLgTools::GetString(kSekcja, QStringLiteral("str_00003"), 0, QStringLiteral("usunięta"))) +
           TMLgTools::GetString(kSekcja, QStringLiteral("str_00004"), 0, QStringLiteral(", kod: ")) + kod +
           QLatin1Char(')');
}

bool CzyPrawoEdycjiWalut(TORXKontekst* wykazy) { return wykazy->GetBazaDanych()->GetUprawnienia().Contains(1); }

bool CzyPrawoEdycjiKursow(TORXKontekst* wykazy) { return wykazy->GetBazaDanych()->GetUprawnienia().Contains(42); }

namespace {

void UstawAktywnosc(TORXBazaDanych& bazaDanych, int id, bool aktywna) {
    TORXZakresTransakcji transakcja(bazaDanych);
    bazaDanych.ExecSQL(QStringLiteral("update Waluta set Aktywny = $1 where WalId = $2"),
                       {Liczba(aktywna ? 1 : 0), Liczba(id)});
    bazaDanych.RejestrujZmiane(aktywna ? TDmORXWaluta::kZmianaPrzywrocona : TDmORXWaluta::kZmianaUsunieta, QString(),
                               TDmORXWaluta::kTabelaZmian, id, -1, QString());
    transakcja.Zatwierdz();
}

}  // namespace

void UsunWalute(TORXBazaDanych& bazaDanych, int id) { UstawAktywnosc(bazaDanych, id, false); }

void PrzywrocWalute(TORXBazaDanych& bazaDanych, int id) { UstawAktywnosc(bazaDanych, id, true); }
