// library/stock/warehouse_list.cpp
#include "library/stock/warehouse_list.h"

#include "library/parameters/registry/system_module.h"
#include "library/stock/warehouse.h"
#include "library/stock/warehouse_list_window.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"

namespace {

const char* const kSekcja = "OrxWyDok_DOrxLiMg";

// A long restriction list is broken into lines of this many ids.
constexpr int kIdsPerLine = 16;

}  // namespace

TDmORXListaMagazynow::TDmORXListaMagazynow(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates), wykazy_(wykazy) {
    Query.Fields().Add(QStringLiteral("MagId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
}

void TDmORXListaMagazynow::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                                   TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    const QString sekcja = QString::fromLatin1(kSekcja);
    if (polaTekstowe)
        polaTekstowe->DodajDostepne(
            QStringLiteral("Nazwa"), true, QString(),
            TMLgTools::GetString(sekcja, QStringLiteral("zDosAPolaTekDodajDostrue_00001"), 0, QStringLiteral("Nazwa")));
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(
            QStringLiteral("MagId"), true, QString(),
            TMLgTools::GetString(sekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0, QStringLiteral("Id")));
}

bool TDmORXListaMagazynow::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : {"MagId", "Nazwa"}) {
        if (TMField::IsTheSameName(pole, name)) {
            pole = name;
            return true;
        }
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaMagazynow::UtworzOknoWykazu(int tryb) {
    return std::make_unique<TFmORXWykazMagazynow>(nullptr, tryb, this);
}

QString TDmORXListaMagazynow::ZbudujSQL() {
    QString sql = QStringLiteral("select MagId, Nazwa\r\nfrom Magazyn\r\n");

    bool whereWritten = false;
    if (TylkoDostepne && wykazy_) {
        TMacSetOfIntegers dostepne(100, 100);
        if (wykazy_->PobierzDostepneMagazyny(&dostepne)) {
            sql += QStringLiteral("where MagId in (");
            if (dostepne.GetIsEmpty()) {
                // Assigned warehouses that no longer exist: no row, never every row.
                sql += QStringLiteral("-1");
            }
            for (int i = 0; i < dostepne.GetCount(); ++i) {
                if (i > 0)
                    sql += QLatin1Char(',');
                sql += i % kIdsPerLine == 0 ? QStringLiteral("\r\n ") : QStringLiteral(" ");
                sql += QString::number(dostepne.GetValues(i));
            }
            sql += QStringLiteral(")\r\n");
            whereWritten = true;
        }
    }

    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, !whereWritten, {}, 0, 0,
                                          BazaDanych().Sql());

    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("MagId")))
        sql += QStringLiteral("order by MagId") + kierunek;
    else if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("Nazwa")))
        sql += QStringLiteral("order by Nazwa") + kierunek + QStringLiteral(", MagId asc");
    else
        sql += QStringLiteral("order by MagId asc");
    return sql;
}

void TDmORXListaMagazynow::PrzygotujSQL() { Query.GetSQL() = ZbudujSQL(); }

void TDmORXListaMagazynow::PobierzNazweBiezacego(QString& name) {
    name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaMagazynow::WypelnijWiersz(TDmORXElement* element) {
    if (!element)
        return;
    Query.FieldByName(QStringLiteral("Nazwa"))
        ->SetAsString(element->Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString());
}

TORXModul<TDmORXElement> TDmORXListaMagazynow::UtworzElement(TDmORXElement* wzor) {
    auto magazyn = TDmORXWDBase::Create<TDmORXMagazyn>(nullptr, Wykazy);
    // A clone starts from the pattern's name and setting; saving it still needs a name of its own.
    if (auto* zrodlo = dynamic_cast<TDmORXMagazyn*>(wzor)) {
        magazyn->UstawNazwe(zrodlo->PobierzNazwe());
        magazyn->UstawCenySp(zrodlo->PobierzCenySp());
    }
    return magazyn;
}

void TDmORXListaMagazynow::UsunElement(int id) { UsunMagazyn(BazaDanych(), id); }

bool ZnajdzMagazynWgNazwy(TDmORXWDWykazy* wykazy, int& id, const QString& nazwa, bool pytaj) {
    auto lista = TDmORXWDBase::Create<TDmORXListaMagazynow>(nullptr, false, wykazy);
    lista->Odswiez();

    const QString szukana = nazwa.trimmed();
    if (!szukana.isEmpty()) {
        for (int i = 0; i < lista->PobierzLiczbe(); ++i) {
            lista->UstawPozycje(i);
            QString name;
            lista->PobierzNazweBiezacego(name);
            if (QString::compare(name, szukana, Qt::CaseInsensitive) == 0) {
                id = lista->PobierzId();
                return true;
            }
        }
    }
    if (!pytaj)
        return false;

    lista->PowrotDrugieId = -1;
    lista->PowrotId = id;
    int wybrane = -1;
    if (lista->Wybierz(nullptr, &wybrane) && wybrane >= 0) {
        id = wybrane;
        return true;
    }
    return false;
}
