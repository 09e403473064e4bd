// library/stock/warehouse.cpp
#include "library/stock/warehouse.h"

#include "library/base/errors/wd_error.h"
#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse_form.h"
#include "library/stock/warehouse_list.h"
#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/language_texts.h"

#include <cmath>

namespace {

// The document type of an opening balance.
constexpr int kTypDokBilansOtwarcia = 14;

const QString kPoleNazwa = QStringLiteral("Nazwa");
const QString kPoleNumer = QStringLiteral("Numer");
const QString kPoleCenySp = QStringLiteral("CenySp");

QString Liczba(long long value) { return QString::number(value); }

// The unique index on the name answers a second warehouse of the same name saved at the same time as this one:
// after the record's own check, the server alone sees both.
bool CzyPowtorzonyKlucz(const EORXDBError& e) { return e.SqlState() == QStringLiteral("23505"); }

// A number bound as a decimal value of the stock columns; a value that is no number is refused here, before
// the server would store it.
QString LiczbaDziesietna(double value, const char* co) {
    if (!std::isfinite(value))
        throw EMException(QStringLiteral("Nieprawidłowa wartość (%1) stanu magazynowego").arg(QLatin1String(co)));
    return QString::number(value, 'f', 4);
}

}  // namespace

TDmORXMagazyn::TDmORXMagazyn(QObject* owner, TORXKontekst* wykazy) : TDmORXElement(owner, wykazy) {
    Query.Fields().Add(QStringLiteral("MagId"), TMFieldType::ftInteger);
    Query.Fields().Add(kPoleNazwa, TMFieldType::ftString);
    Query.Fields().Add(kPoleNumer, TMFieldType::ftInteger);
    Query.Fields().Add(kPoleCenySp, TMFieldType::ftString);
}

QString TDmORXMagazyn::PobierzNazwe() const { return Query.FieldByName(kPoleNazwa)->GetAsString(); }

void TDmORXMagazyn::UstawNazwe(const QString& nazwa) { Query.FieldByName(kPoleNazwa)->SetAsString(nazwa.trimmed()); }

int TDmORXMagazyn::PobierzNumer() const {
    const TMField* numer = Query.FieldByName(kPoleNumer);
    return numer->GetIsNull() ? -1 : numer->GetAsInteger();
}

int TDmORXMagazyn::PobierzCenySp() const {
    bool ok = false;
    const int value = Query.FieldByName(kPoleCenySp)->GetAsString().trimmed().toInt(&ok);
    return ok && value >= 1 && value <= 3 ? value : 0;
}

void TDmORXMagazyn::UstawCenySp(int cenySp) { Query.FieldByName(kPoleCenySp)->SetAsString(QString::number(cenySp)); }

std::unique_ptr<IORXFormularzElementu> TDmORXMagazyn::UtworzFormularz() {
    return std::make_unique<TFmORXFormularzMagazynu>(nullptr, this);
}

void TDmORXMagazyn::PrzygotujWczytanie(int id) {
    const TORXSqlDialect& sql = BazaDanych().Sql();
    Query.GetSQL() = QStringLiteral("select MagId, Nazwa,\r\n (select ") + sql.Top(1) +
                     QStringLiteral("Sciezka from Zasob\r\n  where Tabela = ") + Liczba(kTabelaZasobu) +
                     QStringLiteral("\r\n  and Id = Magazyn.MagId\r\n  and Typ = ''") + sql.Limit(1) +
                     QStringLiteral(") as CenySp\r\nfrom Magazyn where MagId = $1");
    Query.Params() = {TMQueryParam::Integer(id)};
}

void TDmORXMagazyn::PoOtwarciu(bool nowy, int) {
    // A new warehouse has an empty name, never NULL.
    if (nowy && !CzyKopia()) Query.FieldByName(kPoleNazwa)->SetAsString(QString());
}

void TDmORXMagazyn::PrzygotujKopiowanie() {
    Query.GetSQL() = QStringLiteral(
        "select SklepMagazyn.*, SklepMagId as MagId from SklepMagazyn\r\n"
        "where SklepId = $1\r\nand   SklepMagId = $2");
    Query.Params() = {TMQueryParam::Integer(ZrodloDrugieId), TMQueryParam::Integer(ZrodloId)};
}

QString TDmORXMagazyn::NazwaDoZapisu() const {
    const QString nazwa = PobierzNazwe().trimmed();
    if (nazwa.isEmpty()) throw EORXWDError(2835);
    return nazwa;
}

void TDmORXMagazyn::SprawdzNazwe(const QString& nazwa, int pomijaneId) {
    const TORXResult zajeta =
        pomijaneId < 0
            ? BazaDanych().Execute(QStringLiteral("select MagId from Magazyn where Nazwa = $1"), {nazwa})
            : BazaDanych().Execute(QStringLiteral("select MagId from Magazyn where Nazwa = $1\r\nand MagId <> $2"),
                                   {nazwa, Liczba(pomijaneId)});
    if (!zajeta.rows.empty()) throw EORXWDError(2836);
}

int TDmORXMagazyn::DodajRekord() {
    const QString nazwa = NazwaDoZapisu();
    SprawdzNazwe(nazwa, -1);

    TORXBazaDanych& db = BazaDanych();
    try {
        db.ExecSQL(QStringLiteral("insert into Magazyn (Nazwa)\r\nvalues ($1)"), {nazwa});
    } catch (const EORXDBError& e) {
        if (!CzyPowtorzonyKlucz(e)) throw;
        SprawdzNazwe(nazwa, -1);  // the name was taken meanwhile: 2836; any other clash goes on as it is
        throw;
    }
    const int id = db.PobierzAutoId();

    if (PobierzCenySp() != 0) {
        db.ExecSQL(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka)\r\nvalues ($1, $2, '', $3)"),
                   {Liczba(kTabelaZasobu), Liczba(id), Query.FieldByName(kPoleCenySp)->GetAsString().trimmed()});
    }
    DodajStanyMagazynu(Wykazy, id);
    db.RejestrujZmiane(kZmianaDodany, OpisZmianyMagazynu(nazwa, PobierzNumer()), kRodzajObiektu, id, -1, QString());
    return id;
}

void TDmORXMagazyn::AktualizujRekord(int id) {
    const QString nazwa = NazwaDoZapisu();
    SprawdzNazwe(nazwa, id);

    TORXBazaDanych& db = BazaDanych();
    const TORXParameters klucz = {Liczba(kTabelaZasobu), Liczba(id)};
    const TORXResult stare = db.Execute(
        QStringLiteral("select Sciezka from Zasob\r\nwhere Tabela = $1\r\nand Id = $2\r\nand Typ = ''\r\n"), klucz);
    const bool jestStare = !stare.rows.empty();
    const QString stareCenySp = jestStare ? stare.Scalar().trimmed() : QString();

    try {
        db.ExecSQL(QStringLiteral("update Magazyn set Nazwa = $1\r\nwhere MagId = $2"), {nazwa, Liczba(id)});
    } catch (const EORXDBError& e) {
        if (!CzyPowtorzonyKlucz(e)) throw;
        SprawdzNazwe(nazwa, id);
        throw;
    }

    if (PobierzCenySp() != 0) {
        const QString noweCenySp = Query.FieldByName(kPoleCenySp)->GetAsString().trimmed();
        if (!jestStare) {
            db.ExecSQL(QStringLiteral("insert into Zasob (Tabela, Id, Typ, Sciezka)\r\nvalues ($1, $2, '', $3)"),
                       {Liczba(kTabelaZasobu), Liczba(id), noweCenySp});
        } else if (stareCenySp != noweCenySp) {
            db.ExecSQL(QStringLiteral("update Zasob set Sciezka = $3\r\nwhere Tabela = $1\r\nand   Id = $2\r\n"
                                      "and   Typ = ''\r\n"),
                       {Liczba(kTabelaZasobu), Liczba(id), noweCenySp});
        }
    } else if (jestStare) {
        db.ExecSQL(QStringLiteral("delete from Zasob\r\nwhere Tabela = $1\r\nand   Id = $2\r\nand   Typ = ''\r\n"),
                   klucz);
    }
    db.RejestrujZmiane(kZmianaZmieniony, OpisZmianyMagazynu(nazwa, PobierzNumer()), kRodzajObiektu, id, -1,
                       QString());
}

QString OpisZmianyMagazynu(const QString& nazwa, int numer) {
    if (numer < 0) return nazwa;
    return TMLgTools::GetString(QStringLiteral("OrxWyDok_DOrxMag"), QStringLiteral("str"), 0, QStringLiteral("[nr ")) +
           QString::number(numer) + QStringLiteral("] ") + nazwa;
}

void DodajStanyMagazynu(TORXKontekst* wykazy, int magId) {
    wykazy->GetBazaDanych()->ExecSQL(
        QStringLiteral("insert into Istw (MagId, TowId, StanMag, BlokadaMag, CenaMag, StanMin, StanMax)\r\n"
                       "select distinct $1::integer, TowId, 0.0, 0.0, CenaEw, 0.0, 0.0\r\n"
                       "from Towar\r\n"
                       "where TowId not in (select TowId from Istw where MagId = $1::integer)"),
        {Liczba(magId)});
}

void DodajStanyTowaru(TORXKontekst* wykazy, int towId, double cena, double stanMin, double stanMax) {
    wykazy->GetBazaDanych()->ExecSQL(
        QStringLiteral("insert into Istw (MagId, TowId, StanMag, BlokadaMag, CenaMag, StanMin, StanMax)\r\n"
                       "select distinct MagId, $1::integer, 0.0, 0.0, $2::numeric, $3::numeric, $4::numeric\r\n"
                       "from Magazyn\r\n"
                       "where MagId not in (select MagId from Istw where TowId = $1::integer)"),
        {Liczba(towId), LiczbaDziesietna(cena, "cena"), LiczbaDziesietna(stanMin, "stan minimalny"),
         LiczbaDziesietna(stanMax, "stan maksymalny")});
}

void UsunMagazyn(TORXBazaDanych& bazaDanych, int magId) {
    TORXZakresTransakcji transakcja(bazaDanych);
    const TORXSqlDialect& sql = bazaDanych.Sql();
    const TORXParameters id = {Liczba(magId)};
    const TORXParameters zasob = {Liczba(TDmORXMagazyn::kTabelaZasobu), Liczba(magId)};
    auto jest = [&](const QString& select, const QString& reszta, const TORXParameters& params) {
        const TORXResult r =
            bazaDanych.Execute(QStringLiteral("select ") + sql.Top(1) + select + reszta + sql.Limit(1), params);
        return !r.rows.empty() && !r.rows.front().empty() && r.rows.front().front().has_value();
    };

    // Whatever still refers to the warehouse keeps it, in this order.
    if (jest(QStringLiteral("MagId as MinMagId from Kasa"), QStringLiteral(" where MagId = $1"), id))
        throw EORXWDError(2805);
    if (jest(QStringLiteral("MagId as MinMagId from Dok"), QStringLiteral(" where MagId = $1"), id))
        throw EORXWDError(2806);
    if (jest(QStringLiteral("MagId as MinMagId from Sklep"), QStringLiteral(" where MagId IS NOT NULL AND MagId = $1"),
             id))
        throw EORXWDError(2993);
    const bool liczniki = jest(QStringLiteral("TypNumeru from NumMag"), QStringLiteral(" where MagId = $1"), id);
    const bool ustawienie = jest(QStringLiteral("Tabela from Zasob"),
                                 QStringLiteral("\r\nwhere Tabela = $1\r\nand Id = $2\r\nand Typ = ''\r\n"), zasob);

    bazaDanych.ExecSQL(QStringLiteral("delete from Istw where MagId = $1"), id);
    if (liczniki) bazaDanych.ExecSQL(QStringLiteral("delete from NumMag where MagId = $1"), id);
    if (ustawienie)
        bazaDanych.ExecSQL(
            QStringLiteral("delete from Zasob\r\nwhere Tabela = $1\r\nand   Id = $2\r\nand   Typ = ''\r\n"), zasob);
    bazaDanych.ExecSQL(QStringLiteral("delete from Magazyn where MagId = $1"), id);
    bazaDanych.RejestrujZmiane(TDmORXMagazyn::kZmianaUsuniety, QString(), TDmORXMagazyn::kRodzajObiektu, magId, -1,
                               QString());
    transakcja.Zatwierdz();
}

int PobierzOstatniBO(TDmORXMagazyn& magazyn, TDateTime& data, int& kolejnyWDniu, QString& nrDok) {
    data = kNoDate;
    kolejnyWDniu = -1;
    nrDok.clear();
    TORXBazaDanych& db = magazyn.BazaDanych();
    const TORXSqlDialect& sql = db.Sql();

    TKMQuery query;
    db.PowiazQuery(query);
    query.GetSQL() = QStringLiteral("select DokId, Data, KolejnyWDniu, NrDok from Dok\r\nwhere TypDok = $1\r\n"
                                    "and   MagId = $2\r\nand   Aktywny <> 0\r\norder by ") +
                     sql.OrderItem(QStringLiteral("Data"), true) + QStringLiteral(", ") +
                     sql.OrderItem(QStringLiteral("KolejnyWDniu"), true);
    query.Params() = {TMQueryParam::Integer(kTypDokBilansOtwarcia), TMQueryParam::Integer(magazyn.PobierzId())};
    query.SetMaxRows(1);
    query.Open();
    if (query.IsEmpty()) return -1;

    data = DateTimeFromQDate(QDateFromDateTime(query.FieldByName(QStringLiteral("Data"))->GetAsDateTime()));
    const TMField* kolejny = query.FieldByName(QStringLiteral("KolejnyWDniu"));
    kolejnyWDniu = kolejny->GetIsNull() ? -1 : kolejny->GetAsInteger();
    nrDok = query.FieldByName(QStringLiteral("NrDok"))->GetAsString().trimmed();
    return query.FieldByName(QStringLiteral("DokId"))->GetAsInteger();
}

bool PobierzOstatniBOMagazynow(TDmORXWDWykazy* wykazy, TDateTime& data, int& kolejnyOd, int& kolejnyDo,
                               const TMacSetOfIntegers* magazyny) {
    data = kNoDate;
    kolejnyOd = -1;
    kolejnyDo = -1;
    auto lista = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, wykazy);
    lista->Odswiez();

    bool znaleziono = false;
    for (int i = 0; i < lista->PobierzLiczbe(); ++i) {
        lista->UstawPozycje(i);
        if (magazyny != nullptr && !magazyny->Contains(lista->PobierzId())) continue;
        auto* magazyn = static_cast<TDmORXMagazyn*>(lista->PobierzElement());
        TDateTime dataBO = kNoDate;
        int kolejny = -1;
        QString nr;
        if (PobierzOstatniBO(*magazyn, dataBO, kolejny, nr) < 0) continue;
        if (!znaleziono || dataBO > data) {
            data = dataBO;
            kolejnyOd = kolejny;
            kolejnyDo = kolejny;
            znaleziono = true;
        } else if (dataBO == data) {
            if (kolejny < kolejnyOd) kolejnyOd = kolejny;
            if (kolejny > kolejnyDo) kolejnyDo = kolejny;
        }
    }
    return znaleziono;
}
