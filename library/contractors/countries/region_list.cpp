// library/contractors/countries/region_list.cpp
#include "library/contractors/countries/region_list.h"

#include "library/contractors/countries/region_list_dialog.h"
#include "library/parameters/registry/system_module.h"
#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/config.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/query.h"
#include "platform/foundation/text_tools.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

const QString kGrupa = QStringLiteral("Dane_wojewodztwa");
const QString kPrzedrostek = QStringLiteral("Wojewodztwa_");
const QString kSekcja = QStringLiteral("OrxWyDok_UOrxDWoj_001");

// A Konfig value holds 256 characters; a longer text goes in pieces of 255 with the last of 1 to 256.
constexpr int kNajwiekszaCzesc = 256;
constexpr int kCzesc = 255;

// Contractors that share a region are named up to this many, then "...".
constexpr int kNajwiecejId = 11;

// The region of a contractor among his further attributes (KontrOpis.Znaczenie).
constexpr int kZnaczenieWojewodztwo = 115;

// The piece number of a parameter name; pieces come back by number, not by the database's text order, in which
// "Wojewodztwa_10" stands before "Wojewodztwa_2". A name of another form goes after every piece.
long long numerCzesci(const QString& nazwa) {
    if (nazwa.startsWith(kPrzedrostek, Qt::CaseInsensitive)) {
        bool ok = false;
        const long long numer = nazwa.mid(kPrzedrostek.size()).toLongLong(&ok);
        if (ok && numer >= 0) return numer;
    }
    return std::numeric_limits<long long>::max();
}

}  // namespace

TORXDaneWojewodztwa::TORXDaneWojewodztwa(TDmORXWDWykazy* context) : context_(context) {}

QString TORXDaneWojewodztwa::GetNazwa(int index) const {
    return index >= 0 && index < nazwy_.size() ? nazwy_.at(index) : QString();
}

QStringList TORXDaneWojewodztwa::PodzielNaCzesci(const QString& tekst) {
    QStringList czesci;
    qsizetype poczatek = 0;
    while (tekst.size() - poczatek > kNajwiekszaCzesc) {
        czesci.append(tekst.mid(poczatek, kCzesc));
        poczatek += kCzesc;
    }
    if (poczatek < tekst.size()) czesci.append(tekst.mid(poczatek));
    return czesci;
}

void TORXDaneWojewodztwa::Wczytaj() {
    nazwy_.clear();
    TMConfig config;
    context_->GetBazaDanych()->WczytajKonfiguracje(config, kGrupa);
    std::vector<const TMCfgParam*> czesci;
    const TMCfgParams& items = config.GetParams();
    for (int i = 0; i < items.GetCount(); ++i) czesci.push_back(&items[i]);
    std::stable_sort(czesci.begin(), czesci.end(), [](const TMCfgParam* a, const TMCfgParam* b) {
        return numerCzesci(a->GetName()) < numerCzesci(b->GetName());
    });
    QString tekst;
    for (const TMCfgParam* czesc : czesci) tekst += czesc->GetValue();
    QStringList pola;
    TxTools::ParseLineFields(tekst, pola);
    for (const QString& pole : pola) nazwy_.append(pole.trimmed());
}

void TORXDaneWojewodztwa::Zapisz() {
    TMConfig config;
    const QStringList czesci = PodzielNaCzesci(nazwy_.join(QLatin1Char(';')));
    for (int i = 0; i < czesci.size(); ++i) {
        TMCfgParam& item = config.GetParams().Add();
        item.SetName(kPrzedrostek + QString::number(i));
        item.SetValue(czesci.at(i));
    }
    // The group is replaced whole: a shorter list must leave no piece of the longer one behind, which the
    // reading would join in.
    TORXBazaDanych& db = *context_->GetBazaDanych();
    TORXZakresTransakcji transakcja(db);
    db.ExecSQL(QStringLiteral("delete from Konfig where ParGrupa = $1 and coalesce(ParNarzucony, 0) = 0"), {kGrupa});
    db.ZapiszKonfiguracje(config, kGrupa);
    transakcja.Zatwierdz();
}

bool TORXDaneWojewodztwa::Konfiguruj(bool edycja) {
    const TORXSprawdzenieUsuniecia sprawdzenie = [this](const QString& nazwa, QString& komunikat) {
        return CzyWojewodztwoUzywane(nazwa, komunikat);
    };
    if (!PokazKonfiguracjeListyWojewodztw(nazwy_, edycja, sprawdzenie)) return false;
    Zapisz();
    return true;
}

bool TORXDaneWojewodztwa::CzyWojewodztwoUzywane(const QString& nazwa, QString& komunikat) const {
    if (nazwa.isEmpty()) return false;
    TKMQuery query;
    context_->GetBazaDanych()->PowiazQuery(query);
    query.SetForwardOnly(true);
    // One row more than is named tells that there are further contractors. "%" and "_" act as wildcards; no
    // escape character, so that a backslash in a name is an ordinary character.
    query.SetMaxRows(kNajwiecejId + 1);
    query.SetSQL(QStringLiteral("select KontrId from KontrOpis where Znaczenie = $1 and Tekst like $2 escape '' "
                                "order by KontrId"));
    query.Params() = {TMQueryParam::Integer(kZnaczenieWojewodztwo), TMQueryParam::Text(nazwa)};
    query.Open();
    QString identyfikatory;
    int ile = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        if (ile == kNajwiecejId) {
            identyfikatory += QStringLiteral("...");
            break;
        }
        if (ile > 0) identyfikatory += QStringLiteral(", ");
        identyfikatory += QString::number(query.FieldByName(QStringLiteral("KontrId"))->GetAsInteger());
        ++ile;
    }
    query.Close();
    if (ile == 0) return false;
    komunikat = TMLgTools::GetString(kSekcja, QStringLiteral("Wojewodztwo"), 0, QStringLiteral("Województwo ")) +
                nazwa +
                TMLgTools::GetString(kSekcja, QStringLiteral("JestWybrane"), 0,
                                     QStringLiteral(" jest już wybrane na kontrahentach o id: ")) +
                identyfikatory + QStringLiteral("\r\n") +
                TMLgTools::GetString(kSekcja, QStringLiteral("NieMoznaUsunac"), 0,
                                     QStringLiteral("Nie można usunąć województwa dopóki jest ustawione na dowolnym "
                                                    "kontrahencie."));
    return true;
}

void ZarejestrujDaneWojewodztw() {
    UstawFabrykeUslugi(TORXUslugaWspolna::DaneWojewodztw, [](TDmORXWDWykazy& context) {
        auto dane = std::make_unique<TORXDaneWojewodztwa>(&context);
        TORXDaneWojewodztwa* wskaznik = dane.get();
        TORXObiektModulu obiekt;
        obiekt.Ustaw(std::move(dane));
        obiekt.UstawWczytywanieUstawien([wskaznik] { wskaznik->Wczytaj(); });
        return obiekt;
    });
    // The region drop list of the company parameters offers the names as they are stored now.
    UstawNazwyWojewodztw([](TDmORXWDWykazy& context) {
        TORXDaneWojewodztwa& dane = context.PobierzDaneWojewodztw<TORXDaneWojewodztwa>();
        dane.Wczytaj();
        return dane.Nazwy();
    });
}
