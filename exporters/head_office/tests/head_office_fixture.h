// exporters/head_office/tests/head_office_fixture.h
#pragma once

#include "platform/testing/database_test.h"

#include <QDate>
#include <QString>

// A head office with three shops: "Sklep Alfa" (101) and "Sklep Beta" (102) active, "Sklep Gamma" (103)
// inactive. Alfa has the day's sales (one line without head-office goods), a purchase and receipts, the one at
// the next midnight belonging to the next day; Beta has stock and a document of the day before only; Gamma has
// documents and receipts of the same day under the same shop-side ids as Alfa's, which no other shop's file may
// show.
namespace head_office_fixture {

inline const QDate kDay(2024, 3, 5);
inline constexpr int kAlfa = 101, kBeta = 102, kGamma = 103;

inline QString Day(int offset) { return QStringLiteral("'%1'").arg(kDay.addDays(offset).toString(Qt::ISODate)); }
inline QString Moment(int offset, const char* time) {
    return QStringLiteral("'%1 %2'").arg(kDay.addDays(offset).toString(Qt::ISODate), QString::fromLatin1(time));
}

// Runs the fixture's statements through `exec` (DatabaseTest::exec of the test).
template <typename Exec>
void Seed(Exec exec) {
    exec(QStringLiteral("insert into JM (JMId, Nazwa) values (1, 'Szt.')"));
    exec(QStringLiteral("insert into Asort (AsId, Nazwa) values (1, 'Napoje')"));
    exec(QStringLiteral("insert into Towar (TowId, Kod, Nazwa, JMId, AsId, Stawka, CenaDet, CenaEw) values "
                        "(1, '5900001', 'Woda', 1, 1, 2300, 2.10, 1.00), (2, '5900002', 'Sok', 1, 1, 800, 5.00, 3.00)"));
    exec(QStringLiteral("insert into Kontrahent (KontrId, Nazwa, Skrot, NIP) values (10, 'Hurtownia', 'Hurtownia', "
                        "'PL 111-222-33-44')"));
    exec(QStringLiteral("insert into Kontrahent (KontrId, Nazwa, Skrot, Aktywny) values (101, 'Sklep Alfa', "
                        "'Sklep Alfa', 1), (102, 'Sklep Beta', 'Sklep Beta', 1), (103, 'Sklep Gamma', 'Sklep Gamma', 0)"));
    exec(QStringLiteral("insert into Sklep (SklepId, NrSklepu) values (101, 1), (102, 2), (103, 3)"));

    // Alfa.
    exec(QStringLiteral("insert into SklepTowar (SklepId, SklepTowId, TowId) values (101, 1, 1), (101, 2, 2), "
                        "(101, 3, null)"));
    exec(QStringLiteral("insert into SklepKontr (SklepId, SklepKontrId, KontrId) values (101, 5, 10)"));
    exec(QStringLiteral("insert into SklepDok (SklepId, SklepDokId, TypDok, Aktywny, Data, SklepKontrId, Netto, Razem, "
                        "NettoMag) values (101, 1, 21, 1, %1, null, 7.80, 9.59, 4.00), "
                        "(101, 2, 2, 1, %1, 5, 30.00, 36.90, 30.00), (101, 3, 21, 0, %1, null, 50, 61.50, 20)")
             .arg(Day(0)));
    exec(QStringLiteral("insert into SklepPozDok (SklepId, SklepDokId, Kolejnosc, SklepTowId, TypPoz, IloscPlus, "
                        "IloscMinus, CenaPoRab, CenaMag, CenaDet, Stawka, Wartosc) values "
                        "(101, 1, 1, 1, 0, 2, 0, 1.90, 1.00, 2.00, 2300, 3.80), "
                        "(101, 1, 2, 3, 0, 1, 0, 4.00, 2.00, 4.00, 2300, 4.00), "
                        "(101, 2, 1, 2, 0, 10, 0, 3.00, 3.00, 5.00, 800, 30.00), "
                        "(101, 3, 1, 1, 0, 9, 0, 1.00, 1.00, 1.00, 2300, 9.00)"));
    exec(QStringLiteral("insert into SklepIstw (SklepId, SklepTowId, StanMag) values (101, 1, 5), (101, 2, 0)"));
    exec(QStringLiteral("insert into SklepParagon (SklepId, DataCzas, Aktywny, TypPar, IloscPoz) values "
                        "(101, %1, 1, 0, 4), (101, %2, 1, 0, 7), (101, %3, 1, 0, 9), (101, %4, 0, 0, 5)")
             .arg(Moment(0, "00:00:00"), Moment(1, "00:00:00"), Moment(-1, "23:59:59"), Moment(0, "12:00:00")));

    // Beta.
    exec(QStringLiteral("insert into SklepTowar (SklepId, SklepTowId, TowId) values (102, 7, 2)"));
    exec(QStringLiteral("insert into SklepIstw (SklepId, SklepTowId, StanMag) values (102, 7, 2.5)"));
    exec(QStringLiteral("insert into SklepDok (SklepId, SklepDokId, TypDok, Aktywny, Data, Netto, Razem, NettoMag) "
                        "values (102, 1, 21, 1, %1, 1, 1, 1)")
             .arg(Day(-1)));
    exec(QStringLiteral("insert into SklepPozDok (SklepId, SklepDokId, Kolejnosc, SklepTowId, IloscPlus, CenaPoRab, "
                        "CenaMag, CenaDet, Stawka, Wartosc) values (102, 1, 1, 7, 1, 1, 1, 1, 800, 1)"));

    // Gamma: the same shop-side ids as Alfa's.
    exec(QStringLiteral("insert into SklepTowar (SklepId, SklepTowId, TowId) values (103, 1, 2), (103, 3, 1)"));
    exec(QStringLiteral("insert into SklepKontr (SklepId, SklepKontrId, KontrId) values (103, 5, 103)"));
    exec(QStringLiteral("insert into SklepDok (SklepId, SklepDokId, TypDok, Aktywny, Data, SklepKontrId, Netto, Razem, "
                        "NettoMag) values (103, 1, 21, 1, %1, null, 100, 123, 80), (103, 2, 2, 1, %1, 5, 70, 86.10, 70)")
             .arg(Day(0)));
    exec(QStringLiteral("insert into SklepPozDok (SklepId, SklepDokId, Kolejnosc, SklepTowId, IloscPlus, CenaPoRab, "
                        "CenaMag, CenaDet, Stawka, Wartosc) values (103, 1, 1, 1, 3, 10, 8, 10, 800, 30), "
                        "(103, 1, 2, 3, 1, 10, 8, 10, 2300, 10), (103, 2, 1, 1, 7, 10, 10, 12, 800, 70)"));
    exec(QStringLiteral("insert into SklepIstw (SklepId, SklepTowId, StanMag) values (103, 1, 50), (103, 3, 60)"));
    exec(QStringLiteral("insert into SklepParagon (SklepId, DataCzas, Aktywny, TypPar, IloscPoz) values "
                        "(103, %1, 1, 0, 50)")
             .arg(Moment(0, "10:00:00")));
}

}  // namespace head_office_fixture
