// library/contractors/excise/excise_group_list.cpp
#include "library/contractors/excise/excise_group_list.h"

#include "library/contractors/excise/excise_group.h"
#include "library/contractors/excise/excise_group_list_window.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxLiGA");

// The sortable columns and the ties that settle their order, in the order they are matched.
struct Sortowanie {
    const char* Pole;
    const char* Remis;
};
constexpr Sortowanie kSortowania[] = {
    {"GrAkcId", ""},
    {"Nazwa", ", GrAkcId asc"},
    {"Kod", ", GrAkcId asc"},
    {"AkcJM", ", Nazwa asc, GrAkcId asc"},
    {"DodJM", ", Nazwa asc, GrAkcId asc"},
    {"IleDodJMWAkcJM", ", DodJM asc, Nazwa asc, GrAkcId asc"},
};

}  // namespace

TDmORXListaGrupAkcyzowych::TDmORXListaGrupAkcyzowych(QObject* owner, bool bezCachedUpdates, TORXKontekst* wykazy)
    : TDmORXListaElementow(owner, wykazy, bezCachedUpdates) {
    Query.Fields().Add(QStringLiteral("GrAkcId"), TMFieldType::ftInteger);
    Query.Fields().Add(QStringLiteral("Kod"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("Nazwa"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("AkcJM"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("DodJM"), TMFieldType::ftString);
    Query.Fields().Add(QStringLiteral("IleDodJMWAkcJM"), TMFieldType::ftExtended);
}

void TDmORXListaGrupAkcyzowych::ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                                        TORXPolaFiltrowane* polaLiczbowe) {
    rodzaj = 0;
    struct Pole {
        const char* Nazwa;
        bool Wybrane;
        const char* Klucz;
        const char* Tytul;
    };
    static const Pole kTekstowe[] = {
        {"Nazwa", true, "zDosAPolaTekDodajDostrue_00002", "Nazwa"},
        {"Kod", true, "zDosAPolaTekDodajDostrue_00003", "Kod"},
        {"AkcJM", false, "DosAPolaTekDodajDosfalse_00002", "Akcyzowa jedn. miary"},
        {"DodJM", false, "DosAPolaTekDodajDosfalse_00003", "Dodatkowa jedn. miary"},
    };
    if (polaTekstowe) {
        for (const Pole& p : kTekstowe)
            polaTekstowe->DodajDostepne(QString::fromLatin1(p.Nazwa), p.Wybrane, QString(),
                                        TMLgTools::GetString(kSekcja, QString::fromLatin1(p.Klucz), 0,
                                                             QString::fromUtf8(p.Tytul)));
    }
    if (polaLiczbowe)
        polaLiczbowe->DodajDostepne(
            QStringLiteral("GrAkcId"), true, QString(),
            TMLgTools::GetString(kSekcja, QStringLiteral("zDosAPolaLicDodajDostrue_00001"), 0,
                                 QStringLiteral("Id grupy")));
}

bool TDmORXListaGrupAkcyzowych::CzyMoznaSortowacWg(QString& pole) {
    for (const Sortowanie& s : kSortowania) {
        if (TMField::IsTheSameName(pole, QString::fromLatin1(s.Pole))) {
            pole = QString::fromLatin1(s.Pole);
            return true;
        }
    }
    return false;
}

std::unique_ptr<IORXOknoWykazu> TDmORXListaGrupAkcyzowych::UtworzOknoWykazu(int tryb) {
    return std::make_unique<TFmORXWykazGrupAkcyzowych>(nullptr, tryb, this);
}

QString TDmORXListaGrupAkcyzowych::ZbudujSQL() {
    QString sql = QStringLiteral("select GrAkcId, Nazwa, Kod, AkcJM, DodJM, IleDodJMWAkcJM\r\nfrom GrupaAkcyzowa\r\n");
    TORXFiltrKontekstowy::DodajWarunkiSQL(FiltryKontekstowe, sql, true, {}, 0, 0, BazaDanych().Sql());

    const QString kierunek = SortowanieRosnace ? QStringLiteral(" asc") : QStringLiteral(" desc");
    for (const Sortowanie& s : kSortowania) {
        if (TMField::IsTheSameName(PoleSortowania, QString::fromLatin1(s.Pole)))
            return sql + QStringLiteral("order by ") + QString::fromLatin1(s.Pole) + kierunek +
                   QString::fromLatin1(s.Remis);
    }
    return sql + QStringLiteral("order by GrAkcId asc");
}

void TDmORXListaGrupAkcyzowych::PrzygotujSQL() { Query.GetSQL() = ZbudujSQL(); }

void TDmORXListaGrupAkcyzowych::PobierzNazweBiezacego(QString& name) {
    name = Query.FieldByName(QStringLiteral("Nazwa"))->GetAsString().trimmed();
}

void TDmORXListaGrupAkcyzowych::WypelnijWiersz(TDmORXElement* element) {
    auto* grupa = dynamic_cast<TDmORXGrupaAkcyzowa*>(element);
    if (grupa == nullptr) return;
    Query.FieldByName(QStringLiteral("Nazwa"))->SetAsString(grupa->GetNazwa());
    Query.FieldByName(QStringLiteral("Kod"))->SetAsString(grupa->GetKod());
    Query.FieldByName(QStringLiteral("AkcJM"))->SetAsString(grupa->GetAkcJM());
    Query.FieldByName(QStringLiteral("DodJM"))->SetAsString(grupa->GetDodJM());
    Query.FieldByName(QStringLiteral("IleDodJMWAkcJM"))->SetAsExtended(grupa->GetIleDodJMWAkcJM());
}

TORXModul<TDmORXElement> TDmORXListaGrupAkcyzowych::UtworzElement(TDmORXElement*) {
    return TDmORXWDBase::Create<TDmORXGrupaAkcyzowa>(nullptr, Wykazy);
}

void TDmORXListaGrupAkcyzowych::UsunElement(int id) { UsunGrupeAkcyzowa(Wykazy, id); }
