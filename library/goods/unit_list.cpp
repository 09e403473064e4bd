// library/goods/unit_list.cpp
#include "library/goods/unit_list.h"

#include "library/goods/unit.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/number_tools.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiJM");

// The smallest step of a unit with this precision.
long double Krok(int miejsca, int rodzaj) {
    if (rodzaj == kPrecyzjaCwiartki) return 0.25L;
    if (rodzaj == kPrecyzjaPolowki) return 0.5L;
    long double krok = 1;
    for (int i = 0; i < miejsca; ++i) krok /= 10;
    return krok;
}

}  // namespace

TDmORXListaJednostek::TDmORXListaJednostek(QObject* owner, bool bezCachedUpdates, TORXKontekst* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates) {
    Query.Fields().Add(QStringLiteral("JMId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields()
        .Add(QStringLiteral("Precyzja"), TMFieldType::ftInteger)
        ->SetOnGetText([](const TMField& pole, QString& text, bool) {
            int miejsca = 0;
            int rodzaj = 0;
            OdczytajPrecyzje(pole, miejsca, rodzaj);
            text = TxfTools::ToString(Krok(miejsca, rodzaj), 3, 3);
        });
}

QString TDmORXListaJednostek::PobierzNazwe() {
    QString nazwa;
    PobierzNazweBiezacego(nazwa);
    return nazwa;
}

int TDmORXListaJednostek::PobierzPrecyzje() const {
    int miejsca = 0;
    int rodzaj = 0;
    OdczytajPrecyzje(*Query.FieldByName(QStringLiteral("Precyzja")), miejsca, rodzaj);
    return miejsca;
}

void TDmORXListaJednostek::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                                   TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    if (polaTekstowe)
        polaTekstowe->DodajDostepne(
            QStringLiteral("Nazwa"), true, QString(),
            TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaTekDodajDostrue_00001"), 0, QStringLiteral("Nazwa")));
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(QStringLiteral("JMId"), true, QString(),
                                    TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0,
                                                         QStringLiteral("Id jednostki miary")));
}

bool TDmORXListaJednostek::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : {"JMId", "Nazwa", "Precyzja"}) {
        if (TMField::IsTheSameName(pole, QLatin1String(name))) {
            pole = QLatin1String(name);
            return true;
        }
    }
    return false;
}

QString TDmORXListaJednostek::ZbudujSQL() {
    QString sql = QStringLiteral("select JMId, Nazwa, Precyzja\r\nfrom JM\r\n");
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, true, {}, 0, 0, BazaDanych().Sql());
    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("JMId")))
        sql += QStringLiteral("order by JMId") + kierunek;
    else if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("Nazwa")))
        sql += QStringLiteral("order by Nazwa") + kierunek + QStringLiteral(", JMId asc");
    else if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("Precyzja")))
        sql += QStringLiteral("order by Precyzja") + kierunek + QStringLiteral(", Nazwa asc, JMId asc");
    else
        sql += QStringLiteral("order by JMId asc");
    return sql;
}

void TDmORXListaJednostek::PrzygotujSQL() { Query.GetSQL() = ZbudujSQL(); }

void TDmORXListaJednostek::PobierzNazweBiezacego(QString& name) {
    name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaJednostek::WypelnijWiersz(TDmORXElement* element) {
    if (!element) return;
    Query.FieldByName(QStringLiteral("Nazwa"))
        ->SetAsString(element->Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString());
    const TMField* zrodlo = element->Query.FieldByName(QStringLiteral("Precyzja"));
    TMField* cel = Query.FieldByName(QStringLiteral("Precyzja"));
    if (zrodlo->GetIsNull())
        cel->SetNull();
    else
        cel->SetAsInteger(zrodlo->GetAsInteger());
}

TORXModul<TDmORXElement> TDmORXListaJednostek::UtworzElement(TDmORXElement*) {
    return TDmORXWDBase::Create<TDmORXJednostka>(nullptr, Wykazy);
}

void TDmORXListaJednostek::UsunElement(int id) { UsunJednostke(BazaDanych(), id); }
