// library/contractors/currencies/currency_list.cpp
#include "library/contractors/currencies/currency_list.h"

#include "library/common/helpers/number_helpers.h"
#include "library/contractors/countries/currency_choice.h"
#include "library/contractors/currencies/currency.h"
#include "library/contractors/currencies/currency_list_window.h"
#include "platform/database/connection.h"
#include "platform/foundation/config.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiWa");
const QString kGrupaKursow = QStringLiteral("KursyWalut");
const QString kParametrEuro = QStringLiteral("EURO");

// The rate a new euro currency gets when none is configured.
constexpr long double kKursDomyslny = 4.0L;
constexpr long double kNajmniejszyKurs = 0.0001L;

// The columns the list can be sorted by, as the query names them.
const char* const kKolumnySortowania[] = {"WalId", "Kod", "Nazwa", "Kurs", "KursZak", "Aktywny", "NrTabeli",
                                          "NrTabeliZak"};

long double Round4(long double value) { return TxfTools::Round(value, 4); }

}  // namespace

TDmORXListaWalut::TDmORXListaWalut(QObject* owner, bool bezCachedUpdates, TORXKontekst* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates) {
    const auto kurs = [](const TMField& field, QString& text, bool display) {
        text = field.GetIsNull() ? QString() : FormatujKurs(display, PobierzKursZPola(field));
    };
    Query.Fields().Add(QStringLiteral("WalId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Kod"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("Kurs"), TMFieldType::ftExtended)->SetOnGetText(kurs);
    Query.Fields().Add(QStringLiteral("KursZak"), TMFieldType::ftExtended)->SetOnGetText(kurs);
    Query.Fields().Add(QStringLiteral("Znaczenie"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Aktywny"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("NrTabeli"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("NrTabeliZak"), TMFieldType::ftString);
    Query.Fields()
        .Add(QStringLiteral("UkrycNaKasie"), TMFieldType::ftInteger)
        ->SetOnGetText([](const TMField& field, QString& text, bool) {
            text = !field.GetIsNull() && field.GetAsInteger() != 0
                       ? TMLgTools::GetString(kSekcja, QStringLiteral("TDmORXLiQueryFieText"), 0, QStringLiteral("Tak"))
                       : TMLgTools::GetString(kSekcja, QStringLiteral("TDmORXLiQueryFieText_00001"), 0,
                                              QStringLiteral("Nie"));
        });
}

void TDmORXListaWalut::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                               TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    if (polaTekstowe) {
        polaTekstowe->DodajDostepne(QStringLiteral("Nazwa"), true, QString(),
                                    TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaTekDodajDostrue_00002"), 0,
                                                         QStringLiteral("Nazwa")));
        polaTekstowe->DodajDostepne(
            QStringLiteral("Kod"), true, QString(),
            TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaTekDodajDostrue_00003"), 0, QStringLiteral("Kod")));
    }
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(QStringLiteral("WalId"), true, QString(),
                                    TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0,
                                                         QStringLiteral("Id waluty")));
}

bool TDmORXListaWalut::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : kKolumnySortowania) {
        if (TMField::IsTheSameName(pole, QLatin1String(name))) {
            pole = QLatin1String(name);
            return true;
        }
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaWalut::UtworzOknoWykazu(int tryb) {
    return std::make_unique<TFmORXWykazWalut>(nullptr, tryb, this);
}

QString TDmORXListaWalut::ZbudujSQL() {
    const TORXSqlDialect& d = BazaDanych().Sql();
    // The table number of the newest day with a rate of the side, only while that rate is the current one.
    const auto numerTabeli = [&](const QString& kolumna, const QString& numer, const QString& kw1,
                                 const QString& kw2) {
        return QStringLiteral(" (select ") + d.Top(1) + numer + QStringLiteral(" from KursWaluty ") + kw1 +
               QStringLiteral("\r\n  where ") + kw1 + QStringLiteral(".WalId = Waluta.WalId and ") + kw1 +
               QLatin1Char('.') + kolumna + QStringLiteral(" is not null and ") + kw1 + QLatin1Char('.') + kolumna +
               QStringLiteral(" = Waluta.") + kolumna + QStringLiteral(" and ") + kw1 + QStringLiteral(".Data =\r\n") +
               QStringLiteral("  (select max(Data) from KursWaluty ") + kw2 + QStringLiteral(" where ") + kw2 +
               QStringLiteral(".WalId = Waluta.WalId and ") + kw2 + QLatin1Char('.') + kolumna +
               QStringLiteral(" is not null)") + d.Limit(1) + QStringLiteral(") as ") + numer;
    };
    QString sql = QStringLiteral("select WalId, Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny, UkrycNaKasie,\r\n") +
                  numerTabeli(QStringLiteral("Kurs"), QStringLiteral("NrTabeli"), QStringLiteral("KW1"),
                              QStringLiteral("KW2")) +
                  QStringLiteral(",\r\n") +
                  numerTabeli(QStringLiteral("KursZak"), QStringLiteral("NrTabeliZak"), QStringLiteral("KW3"),
                              QStringLiteral("KW4")) +
                  QStringLiteral("\r\nfrom Waluta\r\n");
    if (FiltrAktywne == 0)
        sql += QStringLiteral("where Aktywny <> 0\r\n");
    else if (FiltrAktywne == 1)
        sql += QStringLiteral("where Aktywny = 0\r\n");
    else
        sql += QStringLiteral("where Aktywny = Aktywny\r\n");
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, false, {}, 0, 0, d);

    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    QString pole = PoleSortowania;
    if (!pole.isEmpty() && CzyMoznaSortowacWg(pole) && pole != QStringLiteral("WalId"))
        sql += QStringLiteral("order by ") + pole + kierunek + QStringLiteral(", WalId asc\r\n");
    else
        sql += QStringLiteral("order by WalId") + kierunek + QStringLiteral("\r\n");
    return sql;
}

void TDmORXListaWalut::PrzygotujSQL() {
    int id = -1;
    QString kod;
    QString nazwa;
    long double kurs = 0;
    long double kursZak = 0;
    bool aktywna = false;
    bool domyslna = false;
    ZnajdzLubDodajWaluteEuro(Wykazy, id, kod, nazwa, kurs, kursZak, aktywna, domyslna);
    Query.GetSQL() = ZbudujSQL();
    Query.Params().clear();
}

void TDmORXListaWalut::PobierzNazweBiezacego(QString& name) {
    name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaWalut::WypelnijWiersz(TDmORXElement* element) {
    auto* waluta = dynamic_cast<TDmORXWaluta*>(element);
    if (!waluta) return;
    Query.FieldByName(QStringLiteral("Kod"))->SetAsString(waluta->GetKod());
    Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(waluta->GetNazwa());
    UstawKursWPolu(*Query.FieldByName(QStringLiteral("Kurs")), waluta->GetKurs());
    UstawKursWPolu(*Query.FieldByName(QStringLiteral("KursZak")), waluta->GetKursZak());
    Query.FieldByName(QStringLiteral("Aktywny"))->SetAsInteger(waluta->GetAktywny() ? 1 : 0);
    Query.FieldByName(QStringLiteral("UkrycNaKasie"))->SetAsInteger(waluta->GetUkrycNaKasie() ? 1 : 0);
}

TORXModul<TDmORXElement> TDmORXListaWalut::UtworzElement(TDmORXElement*) {
    return TDmORXWDBase::Create<TDmORXWaluta>(nullptr, Wykazy);
}

void TDmORXListaWalut::UsunElement(int id) { UsunWalute(BazaDanych(), id); }

void TDmORXListaWalut::PrzywrocElement(int id) { PrzywrocWalute(BazaDanych(), id); }

// --- free functions -----------------------------------------------------------------------------------------------

void ZnajdzLubDodajWaluteEuro(TORXKontekst* wykazy, int& id, QString& kod, QString& nazwa, long double& kurs,
                              long double& kursZak, bool& aktywna, bool& domyslna) {
    id = -1;
    kod.clear();
    nazwa.clear();
    kurs = kursZak = kKursDomyslny;
    aktywna = domyslna = false;
    TORXBazaDanych& db = *wykazy->GetBazaDanych();

    long double skonfigurowany = 0;
    {
        TMConfig konfiguracja;
        db.WczytajKonfiguracje(konfiguracja, kGrupaKursow);
        if (TMCfgParam* euro = konfiguracja.FindParam(kParametrEuro)) {
            skonfigurowany = Round4(euro->GetAsExtended());
            kurs = skonfigurowany < kNajmniejszyKurs ? kNajmniejszyKurs : skonfigurowany;
            kursZak = kurs;
        }
    }

    TKMQuery query;
    db.PowiazQuery(query);
    query.SetForwardOnly(true);
    query.SetMaxRows(1);
    query.GetSQL() = QStringLiteral("select WalId, Kod, Nazwa, Kurs, KursZak, Znaczenie, Aktywny\r\nfrom Waluta\r\n"
                                    "where Kod like 'EUR%'\r\norder by Aktywny desc, Kod asc, WalId asc");
    query.Open();
    if (!query.IsEmpty()) {
        query.First();
        id = query.FieldByName(QStringLiteral("WalId"))->GetAsInteger();
        kod = query.FieldByName(QStringLiteral("Kod"))->GetAsString().trimmed();
        nazwa = query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
        kurs = PobierzKursZPola(*query.FieldByName(QStringLiteral("Kurs")));
        const TMField* zak = query.FieldByName(QStringLiteral("KursZak"));
        kursZak = zak->GetIsNull() ? kurs : PobierzKursZPola(*zak);
        const TMField* aktywny = query.FieldByName(QStringLiteral("Aktywny"));
        aktywna = !aktywny->GetIsNull() && aktywny->GetAsInteger() != 0;
        domyslna = CzyWalutaDomyslna(*query.FieldByName(QStringLiteral("Znaczenie")));
    } else {
        auto waluta = TDmORXWDBase::Create<TDmORXWaluta>(nullptr, wykazy);
        waluta->Nowy();
        waluta->SetKod(QStringLiteral("EUR"));
        waluta->SetNazwa(QStringLiteral("Euro"));
        waluta->SetReszta(true);
        waluta->SetAktywny(true);
        waluta->SetDomyslna(false);
        waluta->SetUkrycNaKasie(false);
        waluta->SetKurs(kurs);
        waluta->SetKursZak(kursZak);
        waluta->SetSpread(0);
        waluta->SetSpreadZak(0);
        id = waluta->Zapisz();
        kod = waluta->GetKod();
        nazwa = waluta->GetNazwa();
        kurs = waluta->GetKurs();
        kursZak = waluta->GetKursZak();
        aktywna = waluta->GetAktywny();
        domyslna = false;
    }

    // A euro currency without a usable rate leaves the last known one for the shelf labels and new euros.
    if (kurs < kNajmniejszyKurs || Round4(kurs - skonfigurowany) == 0) return;
    TMConfig konfiguracja;
    db.WczytajKonfiguracje(konfiguracja, kGrupaKursow);
    TMCfgParam* euro = konfiguracja.FindParam(kParametrEuro);
    if (!euro) {
        euro = &konfiguracja.Params().Add();
        euro->SetName(kParametrEuro);
    }
    euro->SetAsExtended(kurs);
    db.ZapiszKonfiguracje(konfiguracja, kGrupaKursow);
}

bool ZnajdzWaluteObcaWgKodu(TORXKontekst* wykazy, const QString& kod, int& id, QString& nazwa, long double& kurs,
                            bool& aktywna) {
    id = -1;
    nazwa.clear();
    kurs = kKursDomyslny;
    aktywna = false;
    TORXBazaDanych& db = *wykazy->GetBazaDanych();

    TKMQuery query;
    db.PowiazQuery(query);
    query.SetForwardOnly(true);
    // The code comes from outside (an EDI file): it is matched as it stands, its wildcards made plain.
    query.GetSQL() = QStringLiteral("select WalId, Nazwa, Kurs, Znaczenie, Aktywny\r\nfrom Waluta\r\n"
                                    "where Kod like $1") +
                     (db.Sql().Dialect() == TMSqlDialect::PostgreSQL ? QStringLiteral(" escape '\\'") : QString()) +
                     QStringLiteral("\r\norder by Aktywny desc, WalId asc");
    query.Params() = {TMQueryParam::Text(db.Sql().EscapeLike(kod))};
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        if (CzyWalutaDomyslna(*query.FieldByName(QStringLiteral("Znaczenie")))) continue;
        id = query.FieldByName(QStringLiteral("WalId"))->GetAsInteger();
        nazwa = query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
        kurs = PobierzKursZPola(*query.FieldByName(QStringLiteral("Kurs")));
        const TMField* aktywny = query.FieldByName(QStringLiteral("Aktywny"));
        aktywna = !aktywny->GetIsNull() && aktywny->GetAsInteger() != 0;
        break;
    }
    return id >= 0;
}

void ZarejestrujWyborWaluty() {
    UstawWyborWaluty([](TORXKontekst& context, int& walId) {
        TORXModul<TDmORXListaWalut> lista = TDmORXWDBase::Create<TDmORXListaWalut>(nullptr, false, &context);
        lista->PowrotId = walId;
        int wybrany = -1;
        if (!lista->Wybierz(nullptr, &wybrany)) return false;
        walId = wybrany;
        return true;
    });
}
