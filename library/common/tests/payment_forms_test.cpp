// library/common/tests/payment_forms_test.cpp
#include "library/common/dictionaries/payment_forms.h"

#include "library/common/tests/language_file.h"
#include "platform/database/connection.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/query.h"
#include "platform/testing/database_test.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

const QStringList kBuiltIn = {QStringLiteral("gotówka"), QStringLiteral("przelew"),
                              QStringLiteral("czek potwierdzony"), QStringLiteral("karta płatnicza"),
                              QStringLiteral("inna")};
const QStringList kBuiltInShort = {QStringLiteral("gotówka"), QStringLiteral("przelew"), QStringLiteral("czek"),
                                   QStringLiteral("karta"), QStringLiteral("inna")};

QStringList Texts(const TORXFormyPlatnosci& forms)
{
    QStringList texts;
    for (int code = 0; code < forms.PobierzLiczbe(); ++code)
        texts << forms.PobierzTekst(code);
    return texts;
}

QStringList BuiltInAnd(const QStringList& userRows) { return kBuiltIn + userRows; }

// The dictionary without reading the table: the connection is only used by Wczytaj.
class PaymentForms : public testing::Test {
protected:
    TORXBazaDanych connection{4, QStringLiteral("1.0"), 0};
    TORXFormyPlatnosci forms{connection};
};

TEST_F(PaymentForms, StartWithTheFiveBuiltInForms)
{
    EXPECT_EQ(forms.PobierzLiczbe(), 5);
    EXPECT_EQ(Texts(forms), kBuiltIn);
    for (int code = 0; code < 5; ++code)
        EXPECT_EQ(forms.PobierzNazweSkrocona(code), kBuiltInShort[code]) << code;
}

TEST_F(PaymentForms, ANegativeCodeCountsAsCashAndACodeBeyondTheRowsIsEmpty)
{
    EXPECT_EQ(forms.PobierzTekst(-3), "gotówka");
    EXPECT_EQ(forms.PobierzNazweSkrocona(-3), "gotówka");
    EXPECT_EQ(forms.PobierzNazweSkrocona(INT_MIN), "gotówka");
    for (int code : {5, 7, INT_MAX}) {
        EXPECT_EQ(forms.PobierzTekst(code), QString()) << code;
        EXPECT_EQ(forms.PobierzNazweSkrocona(code), QString()) << code;
    }
}

TEST_F(PaymentForms, FullTextsAreReadOnceAndShortNamesAtEachCall)
{
    ScopedKeyLanguageFile texts({"FPTekstAsString", "FPTekstAsString_00002", "return_00101", "return_00103"});
    EXPECT_EQ(forms.PobierzTekst(0), "gotówka");  // made before the language file
    EXPECT_EQ(forms.PobierzNazweSkrocona(0), "<return_00101>");
    EXPECT_EQ(forms.PobierzNazweSkrocona(2), "<return_00103>");
    EXPECT_EQ(forms.PobierzNazweSkrocona(1), "przelew");
    const TORXFormyPlatnosci later(connection);
    EXPECT_EQ(later.PobierzTekst(0), "<FPTekstAsString>");
    EXPECT_EQ(later.PobierzTekst(2), "<FPTekstAsString_00002>");
    EXPECT_EQ(later.PobierzTekst(1), "przelew");
}

TEST_F(PaymentForms, BuiltInFormsNeverChange)
{
    for (int code : {-1, 0, 3, 4})
        forms.UstawTekst(code, QStringLiteral("zmiana"));
    EXPECT_EQ(Texts(forms), kBuiltIn);
    forms.UsunOstatnia();
    EXPECT_EQ(forms.PobierzLiczbe(), 5);
}

TEST_F(PaymentForms, AUserFormLandsAtItsCodeBehindEmptyGapRows)
{
    forms.Dodaj(QStringLiteral("  bon  "));
    forms.UstawTekst(8, QStringLiteral("voucher"));
    EXPECT_EQ(forms.PobierzLiczbe(), 9);
    EXPECT_EQ(Texts(forms), BuiltInAnd({"bon", "", "", "voucher"}));
    EXPECT_EQ(forms.PobierzNazweSkrocona(8), "voucher");
    EXPECT_EQ(forms.PobierzNazweSkrocona(6), QString());
}

TEST_F(PaymentForms, EmptyingTheLastFormDropsItWithTheGapBeforeIt)
{
    forms.UstawTekst(5, QStringLiteral("bon"));
    forms.UstawTekst(8, QStringLiteral("voucher"));
    forms.UstawTekst(5, QString());
    EXPECT_EQ(Texts(forms), BuiltInAnd({"", "", "", "voucher"}));  // not the last row: it stays as a gap
    forms.UstawTekst(8, QStringLiteral("   "));
    EXPECT_EQ(forms.PobierzLiczbe(), 5);  // every empty row above the built-in forms went with it
}

TEST_F(PaymentForms, RemovingTheLastFormTakesTheEmptyRowsBeforeIt)
{
    forms.UstawTekst(5, QStringLiteral("bon"));
    forms.UstawTekst(9, QStringLiteral("voucher"));
    forms.UsunOstatnia();
    EXPECT_EQ(Texts(forms), BuiltInAnd({"bon"}));
    forms.UsunOstatnia();
    forms.UsunOstatnia();
    EXPECT_EQ(Texts(forms), kBuiltIn);
}

TEST_F(PaymentForms, AnEmptyTextFarBeyondTheRowsChangesNothing)
{
    forms.UstawTekst(2000000000, QString());
    EXPECT_EQ(forms.PobierzLiczbe(), 5);
}

TEST_F(PaymentForms, AListHasOneItemPerCodeAfterAnOptionalFirstItem)
{
    forms.UstawTekst(7, QStringLiteral("bon"));
    QStringList list{QStringLiteral("old")};
    forms.WypelnijListe(list, QStringLiteral("  <brak>  "));
    EXPECT_EQ(list, QStringList({"<brak>"}) + kBuiltInShort + QStringList({"", "", "bon"}));
    forms.WypelnijListe(list, QStringLiteral("   "));
    EXPECT_EQ(list, kBuiltInShort + QStringList({"", "", "bon"}));
}

// Reading table FormaPlatnosci.
class PaymentFormTable : public DatabaseTest {};

TEST_F(PaymentFormTable, AnEmptyTableGivesTheBuiltInFormsOnly)
{
    TORXFormyPlatnosci forms(db());
    forms.Wczytaj();
    EXPECT_EQ(forms.PobierzLiczbe(), 5);
    EXPECT_EQ(forms.PobierzTekst(5), QString());
}

TEST_F(PaymentFormTable, UserFormsLandAtTheirCodesWithGapsAndNoTrailingEmptyRows)
{
    exec("insert into FormaPlatnosci (FormaPlat, Tekst) values (0, 'ignored'), (4, 'ignored'), (-2, 'ignored'),"
         " (8, '  voucher '), (5, 'bon'), (10, '   '), (12, null)");
    TORXFormyPlatnosci forms(db());
    forms.Wczytaj();
    EXPECT_EQ(forms.PobierzLiczbe(), 9);
    EXPECT_EQ(Texts(forms), BuiltInAnd({"bon", "", "", "voucher"}));
}

TEST_F(PaymentFormTable, AnEmptyFormInsideTheCodesStaysAGap)
{
    exec("insert into FormaPlatnosci (FormaPlat, Tekst) values (5, ''), (6, 'bon'), (7, ' '), (9, 'czek BGK')");
    TORXFormyPlatnosci forms(db());
    forms.Wczytaj();
    EXPECT_EQ(Texts(forms), BuiltInAnd({"", "bon", "", "", "czek BGK"}));
}

TEST_F(PaymentFormTable, LoadingAgainReplacesTheUserForms)
{
    exec("insert into FormaPlatnosci (FormaPlat, Tekst) values (5, 'bon'), (6, 'voucher')");
    TORXFormyPlatnosci forms(db());
    forms.Wczytaj();
    forms.UstawTekst(11, QStringLiteral("lokalna"));
    exec("delete from FormaPlatnosci where FormaPlat = 6");
    forms.Wczytaj();
    EXPECT_EQ(Texts(forms), BuiltInAnd({"bon"}));
}

TEST_F(PaymentFormTable, AFailedReadPassesTheErrorOnAndKeepsTheBuiltInForms)
{
    exec("drop table FormaPlatnosci");
    TORXFormyPlatnosci forms(db());
    EXPECT_THROW(forms.Wczytaj(), EMException);
    EXPECT_EQ(Texts(forms), kBuiltIn);
}

TEST_F(PaymentFormTable, TheListFromAQueryKeepsTextsAsStoredAndClosesTheQuery)
{
    exec("insert into FormaPlatnosci (FormaPlat, Tekst) values (3, 'ignored'), (5, ' bon '), (7, ''), (8, null)");
    TKMQuery query;
    db().PowiazQuery(query);
    QStringList list{QStringLiteral("old")};
    WypelnijListeFormPlatnosci(list, query);
    EXPECT_EQ(list, kBuiltIn + QStringList({" bon ", "", "", ""}));
    EXPECT_FALSE(query.IsOpen());
}

TEST_F(PaymentFormTable, TheListFromAQueryClosesItWhenTheReadFails)
{
    exec("drop table FormaPlatnosci");
    TKMQuery query;
    db().PowiazQuery(query);
    QStringList list;
    EXPECT_THROW(WypelnijListeFormPlatnosci(list, query), EMException);
    EXPECT_FALSE(query.IsOpen());
    EXPECT_EQ(list, kBuiltIn);
}

}  // namespace
