// library/users/roles/role_list.cpp
#include "library/users/roles/role_list.h"

#include "library/common/helpers/head_office_instructions.h"
#include "library/parameters/registry/system_module.h"
#include "library/users/roles/role.h"
#include "library/users/roles/role_list_window.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiRo");

}  // namespace

TDmORXListaRol::TDmORXListaRol(QObject* owner, bool bezCachedUpdates, int typRoli, TORXKontekst* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates), TypRoli(typRoli) {
    Query.Fields().Add(QStringLiteral("RolaId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields()
        .Add(QStringLiteral("Domyslna"), TMFieldType::ftInteger)
        ->SetOnGetText([](const TMField& field, QString& text, bool) {
            text = !field.GetIsNull() && field.GetAsInteger() != 0
                       ? TMLgTools::GetString(kSekcja, QStringLiteral("TDmORXLiQueryFieText"), 0, QStringLiteral("TAK"))
                       : TMLgTools::GetString(kSekcja, QStringLiteral("TDmORXLiQueryFieText_00001"), 0,
                                              QStringLiteral("NIE"));
        });
    Query.Fields().Add(QStringLiteral("Aktywna"), TMFieldType::ftInteger);
}

void TDmORXListaRol::PobierzNazweRoli(QString& nazwa) {
    nazwa = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

bool TDmORXListaRol::CzyRolaAktywna() { return Query.FieldByName(QStringLiteral("Aktywna"))->GetAsInteger() != 0; }

bool TDmORXListaRol::CzyRoleNarzucaneZCentrali() {
    if (!narzucaneZnane_) {
        narzucane_ = CzyCentralaNarzucaRole(Wykazy, TypRoli);
        narzucaneZnane_ = true;
    }
    return narzucane_;
}

void TDmORXListaRol::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                             TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    if (polaTekstowe)
        polaTekstowe->DodajDostepne(QStringLiteral("Nazwa"), true, QString(),
                                    TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaTekDodajDostrue_00001"), 0,
                                                         QStringLiteral("Nazwa")));
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(QStringLiteral("RolaId"), true, QString(),
                                    TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0,
                                                         QStringLiteral("Id roli")));
}

bool TDmORXListaRol::CzyMoznaSortowacWg(QString& pole) {
    for (const char* name : {"RolaId", "Nazwa"}) {
        if (TMField::IsTheSameName(pole, QLatin1String(name))) {
            pole = QLatin1String(name);
            return true;
        }
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaRol::UtworzOknoWykazu(int tryb) {
    return std::make_unique<TFmORXWykazRol>(nullptr, tryb, this);
}

QString TDmORXListaRol::ZbudujSQL() {
    QString sql = QStringLiteral("select RolaId, Nazwa, Domyslna, Aktywna\r\nfrom Rola\r\nwhere Typ = ") +
                  QString::number(TypRoli) + QStringLiteral("\r\n");
    if (FiltrAktywnosci == 0)
        sql += QStringLiteral("and Aktywna <> 0\r\n");
    else if (FiltrAktywnosci == 1)
        sql += QStringLiteral("and Aktywna = 0\r\n");
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, false, {}, 0, 0, BazaDanych().Sql());
    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("RolaId")))
        sql += QStringLiteral("order by RolaId") + kierunek;
    else if (TMField::IsTheSameName(PoleSortowania, QStringLiteral("Nazwa")))
        sql += QStringLiteral("order by Nazwa") + kierunek + QStringLiteral(", RolaId asc");
    else
        sql += QStringLiteral("order by RolaId asc");
    return sql;
}

void TDmORXListaRol::PrzygotujSQL() {
    Query.GetSQL() = ZbudujSQL();
    Query.Params().clear();
}

void TDmORXListaRol::WypelnijWiersz(TDmORXElement* element) {
    if (auto* rola = dynamic_cast<TDmORXRola*>(element))
        Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(rola->GetNazwa());
}

void TDmORXListaRol::PrzygotujZapytanie(bool odswiezenie) {
    TDmORXListaElementow::PrzygotujZapytanie(odswiezenie);
    UzupelnijRoleStandardowe(Wykazy, true);
}

TORXModul<TDmORXElement> TDmORXListaRol::UtworzElement(TDmORXElement* wzor) {
    auto rola = TDmORXWDBase::Create<TDmORXRola>(nullptr, Wykazy);
    auto* zrodlo = dynamic_cast<TDmORXRola*>(wzor);
    rola->SetTyp(zrodlo ? zrodlo->GetTyp() : TypRoli);
    return rola;
}

void TDmORXListaRol::UsunElement(int id) { DezaktywujRole(BazaDanych(), id); }

void TDmORXListaRol::PrzywrocElement(int id) { AktywujRole(BazaDanych(), id); }

bool CzyCentralaNarzucaRole(TORXKontekst* wykazy, int typRoli) {
    auto* system = dynamic_cast<TDmORXWDWykazy*>(wykazy);
    int nrSklepu = 0;
    int liczbaSklepow = 0;
    if (!system || !system->PobierzNrSklepu(nrSklepu, liczbaSklepow, false)) return false;
    TORXPoleceniaCentraliDlaSklepu polecenia(*wykazy);
    polecenia.Wczytaj();
    return typRoli == 1 ? polecenia.NarzucacRoleKasjerow : polecenia.NarzucacRoleUzytkownikow;
}
