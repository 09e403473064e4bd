// library/contractors/countries/country_list.cpp
#include "library/contractors/countries/country_list.h"

#include "library/base/errors/wd_error.h"
#include "library/contractors/countries/country.h"
#include "library/contractors/countries/country_list_window.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiKr");

// The sortable columns and what settles ties after them.
struct Sortowanie {
    const char* Pole;
    const char* Porzadek;  // the order clause with %1 for the direction
};
constexpr Sortowanie kSortowania[] = {
    {"KrajId", "order by KrajId%1"},
    {"Nazwa", "order by Nazwa%1, KrajId asc"},
    {"Kod", "order by Kod%1, KrajId asc"},
    {"KodWaluty", "order by KodWaluty%1, Kod%1, KrajId asc"},
};

// A filter on the currency code tests the code of the country's currency.
void WarunekPola(QString& przed, QString& po, const QString& pole, int, int) {
    if (!TMField::IsTheSameName(pole, QStringLiteral("KodWaluty"))) return;
    przed = QStringLiteral("exists (select top 1 Kod from Waluta where WalId = Kraj.WalId and Kod");
    po = QStringLiteral(")");
}

}  // namespace

TDmORXListaKrajow::TDmORXListaKrajow(QObject* owner, TORXKontekst* wykazy, bool edytowalny, bool bezCachedUpdates)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates), edytowalny_(edytowalny) {
    Query.Fields().Add(QStringLiteral("KrajId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("Kod"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("WalId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Aktywny"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("KodWaluty"), TMFieldType::ftString);
}

bool TDmORXListaKrajow::GetAktywny() const {
    const TMField* pole = Query.FindField(QStringLiteral("Aktywny"));
    return pole != nullptr && pole->GetAsInteger() != 0;
}

void TDmORXListaKrajow::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                                TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    struct Pole {
        const char* Nazwa;
        const char* Klucz;
        const char* Tytul;
    };
    static const Pole kTekstowe[] = {
        {"Nazwa", "zDosAPolaTekDodajDostrue_00001", "Nazwa"},
        {"Kod", "zDosAPolaTekDodajDostrue_00002", "Kod kraju"},
        {"KodWaluty", "zDosAPolaTekDodajDostrue_00003", "Kod waluty"},
    };
    if (polaTekstowe) {
        for (const Pole& p : kTekstowe)
            polaTekstowe->DodajDostepne(QString::fromLatin1(p.Nazwa), true, QString(),
                                        TMLgTools::GetString(kSekcja, QString::fromLatin1(p.Klucz), 0,
                                                             QString::fromUtf8(p.Tytul)));
    }
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(QStringLiteral("KrajId"), true, QString(),
                                    TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0,
                                                         QStringLiteral("Id kraju")));
}

bool TDmORXListaKrajow::CzyMoznaSortowacWg(QString& pole) {
    for (const Sortowanie& s : kSortowania) {
        if (TMField::IsTheSameName(pole, QString::fromLatin1(s.Pole))) {
            pole = QString::fromLatin1(s.Pole);
            return true;
        }
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaKrajow::UtworzOknoWykazu(int tryb) {
    return std::make_unique<TFmORXWykazKrajow>(nullptr, edytowalny_, tryb, this);
}

QString TDmORXListaKrajow::ZbudujSQL() {
    QString sql = QStringLiteral(
        "select KrajId, Nazwa, Kod, WalId, Aktywny, (select top 1 Kod from Waluta where WalId = Kraj.WalId) as "
        "KodWaluty\r\nfrom Kraj\r\n");
    if (FiltrAktywne == 0) sql += QStringLiteral(" where Aktywny <> 0\r\n");
    else if (FiltrAktywne == 1) sql += QStringLiteral(" where Aktywny = 0\r\n");
    else sql += QStringLiteral(" where Aktywny = Aktywny\r\n");
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, false, &WarunekPola, 0, 0, BazaDanych().Sql());

    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    for (const Sortowanie& s : kSortowania) {
        if (TMField::IsTheSameName(PoleSortowania, QString::fromLatin1(s.Pole)))
            return sql + QString::fromLatin1(s.Porzadek).arg(kierunek);
    }
    return sql + QStringLiteral("order by KrajId asc");
}

void TDmORXListaKrajow::PrzygotujSQL() { Query.GetSQL() = BazaDanych().ZamienTopNaLimit(ZbudujSQL()); }

void TDmORXListaKrajow::PobierzNazweBiezacego(QString& name) {
    name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaKrajow::WypelnijWiersz(TDmORXElement* element) {
    auto* kraj = dynamic_cast<TDmORXKraj*>(element);
    if (kraj == nullptr) return;
    Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(kraj->GetNazwa());
    Query.FieldByName(QStringLiteral("Kod"))->SetAsString(kraj->GetKod());
    TMField* walId = Query.FieldByName(QStringLiteral("WalId"));
    if (kraj->GetWalId() < 0) walId->SetNull();
    else walId->SetAsInteger(kraj->GetWalId());
    Query.FieldByName(QStringLiteral("Aktywny"))->SetAsInteger(kraj->GetAktywny() ? 1 : 0);
    const TORXResult waluta = BazaDanych().Execute(QStringLiteral("select Kod from Waluta where WalId = $1"),
                                                   {QString::number(kraj->GetWalId())});
    if (waluta.rows.empty()) throw EORXWDError(2001);
    Query.FieldByName(QStringLiteral("KodWaluty"))->SetAsString(waluta.Scalar());
}

TORXModul<TDmORXElement> TDmORXListaKrajow::UtworzElement(TDmORXElement*) {
    return TDmORXWDBase::Create<TDmORXKraj>(nullptr, Wykazy, edytowalny_);
}

void TDmORXListaKrajow::UsunElement(int id) { UsunKraj(BazaDanych(), id); }

void TDmORXListaKrajow::PrzywrocElement(int id) { PrzywrocKraj(BazaDanych(), id); }
