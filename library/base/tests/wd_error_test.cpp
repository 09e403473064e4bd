// library/base/tests/wd_error_test.cpp
#include "library/base/errors/wd_error.h"

#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

const char* const kListOutOfRange = "Pozycja listy poza zakresem";
const char* const kListIndex17 = "Lista nieaktywna lub przekroczony zakres listy.\r\nWartość indeksu: 17";

struct RangeCase {
    int code;
    const char* title;
    int iconKind;
    int iconFlags;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.code; }

class WDErrorRange : public testing::TestWithParam<RangeCase> {};

TEST_P(WDErrorRange, TitleAndIconFollowTheCodesRange) {
    const EORXWDError error(GetParam().code);
    EXPECT_EQ(error.MacTitle(), U(GetParam().title));
    EXPECT_EQ(error.Title(), U(GetParam().title));
    EXPECT_EQ(error.MacIcon(), GetParam().iconKind);
    EXPECT_EQ(error.MsgBoxIconFlags(), GetParam().iconFlags);
}

// Each bound belongs to the range below it; codes the library never raises still get a range.
INSTANTIATE_TEST_SUITE_P(Bounds, WDErrorRange, testing::Values(
    RangeCase{1500, "Wystąpił błąd", kIconKindError, MB_ICONERROR},
    RangeCase{2001, "Wystąpił błąd", kIconKindError, MB_ICONERROR},
    RangeCase{2299, "Wystąpił błąd", kIconKindError, MB_ICONERROR},
    RangeCase{2300, "Błąd sterownika", kIconKindWarning, MB_ICONEXCLAMATION},
    RangeCase{2350, "Błąd sterownika", kIconKindWarning, MB_ICONEXCLAMATION},
    RangeCase{2351, "Informacja sterownika", kIconKindInformation, MB_ICONINFORMATION},
    RangeCase{2399, "Informacja sterownika", kIconKindInformation, MB_ICONINFORMATION},
    RangeCase{2400, "Błąd wprowadzania danych", kIconKindWarning, MB_ICONEXCLAMATION},
    RangeCase{2799, "Błąd wprowadzania danych", kIconKindWarning, MB_ICONEXCLAMATION},
    RangeCase{2800, "Operacja nie może zostać wykonana", kIconKindWarning, MB_ICONEXCLAMATION},
    RangeCase{3004, "Operacja nie może zostać wykonana", kIconKindWarning, MB_ICONEXCLAMATION},
    RangeCase{3500, "Operacja nie może zostać wykonana", kIconKindWarning, MB_ICONEXCLAMATION}));

TEST(WDError, ExtraTextCompletesTheDescription) {
    const EORXWDError error(2003, QStringLiteral("17"));
    EXPECT_EQ(error.MacCode(), 2003);
    EXPECT_EQ(error.GetTekstDodatkowy(), QStringLiteral("17"));
    EXPECT_EQ(error.GetORXCodePrefix(), QStringLiteral("WD"));
    EXPECT_EQ(error.MacCodeText(), QStringLiteral("WD2003"));
    EXPECT_EQ(error.MacMessage(), U(kListOutOfRange));
    EXPECT_EQ(error.MacDescription(), U(kListIndex17));
    QString message, description;
    error.GetORXAttributes(message, description);
    EXPECT_EQ(message, U(kListOutOfRange));
    EXPECT_EQ(description, U(kListIndex17));
    // What the error window shows.
    EXPECT_EQ(error.Message(), U(kListOutOfRange) + "\r\n" + U(kListIndex17) + "\r\n[WD2003]");
}

TEST(WDError, CodeWithoutEntryKeepsPassedTextsAndShowsItsCause) {
    for (int code : {1500, 2049, 3500}) {
        const EORXWDError error(code);
        QString message = QStringLiteral("in"), description = QStringLiteral("out");
        error.GetORXAttributes(message, description);
        EXPECT_EQ(message, QStringLiteral("in"));
        EXPECT_EQ(description, QStringLiteral("out"));
        EXPECT_TRUE(error.MacMessage().isEmpty());
        EXPECT_EQ(error.Message(), QStringLiteral("[WD%1]").arg(code));
    }
    const EORXWDError wrapped(2049, {}, std::make_shared<EORXDBError>(1000, QStringLiteral("relation missing")));
    EXPECT_EQ(wrapped.MacMessage(), QStringLiteral("relation missing"));
    EXPECT_EQ(wrapped.Message(), QStringLiteral("relation missing\r\n[WD2049]"));
}

TEST(WDError, InnerErrorFollowsTheDescription) {
    const auto cause = std::make_shared<EORXDBError>(1000, QStringLiteral("duplicate key"));
    const EORXWDError error(2004, {}, cause);
    EXPECT_EQ(error.Inner(), cause.get());
    EXPECT_EQ(error.Message(), U("Nie można utworzyć elementu listy\r\n"
                                 "Nie udało się utworzyć nowego elementu listy; przyczynę podają dalsze szczegóły "
                                 "błędu.\r\nduplicate key\r\n[WD2004]"));
}

TEST(WDError, SettingTheExtraTextRenewsTheShownText) {
    EORXWDError error(2003);
    error.SetTekstDodatkowy(QStringLiteral("17"));
    EXPECT_EQ(error.MacDescription(), U(kListIndex17));
    EXPECT_TRUE(error.Message().contains(U(kListIndex17)));
}

// A worker keeps a caught error through Clone alone and shows it later, so the copy is complete.
TEST(WDError, CloneKeepsTypeCodeExtraTextAndCause) {
    const auto cause = std::make_shared<EMException>(QStringLiteral("cause"));
    const EORXWDError original(2003, QStringLiteral("17"), cause);
    const EMException& caught = original;
    const std::unique_ptr<EMException> kept = caught.Clone();
    const auto* copy = dynamic_cast<const EORXWDError*>(kept.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->MacCode(), 2003);
    EXPECT_EQ(copy->GetTekstDodatkowy(), QStringLiteral("17"));
    EXPECT_EQ(copy->MacDescription(), U(kListIndex17));
    EXPECT_EQ(copy->Inner(), cause.get());
    EXPECT_EQ(copy->Message(), original.Message());
}

TEST(WDError, AssignFromWDErrorCopiesTheExtraText) {
    const EORXWDError original(2003, QStringLiteral("17"));
    EORXWDError bare(2003);
    EXPECT_TRUE(bare.GetTekstDodatkowy().isEmpty());
    bare.Assign(original);
    EXPECT_EQ(bare.GetTekstDodatkowy(), QStringLiteral("17"));
    EXPECT_EQ(bare.MacDescription(), U(kListIndex17));
    EXPECT_EQ(bare.Message(), original.Message());
}

TEST(WDError, AssignFromOtherErrorsCopiesOnlyTheBaseState) {
    const EORXDBError dbError(1000, QStringLiteral("server gone"));
    const EMException plain(QStringLiteral("plain"), 7);
    for (const EMException* source : {static_cast<const EMException*>(&dbError), &plain}) {
        EORXWDError error(2003, QStringLiteral("17"));
        error.Assign(*source);
        EXPECT_EQ(error.GetTekstDodatkowy(), QStringLiteral("17"));
        EXPECT_EQ(error.MacCode(), source->MacCode());
        EXPECT_EQ(error.Message(), source->Message());
    }
}

TEST(WDError, RaiseAndCatchAsBaseKeepTheType) {
    const EORXWDError original(2033);
    try {
        const EMException& base = original;
        base.Raise();
    } catch (const EMException& e) {
        const auto* wd = dynamic_cast<const EORXWDError*>(&e);
        ASSERT_NE(wd, nullptr);
        EXPECT_EQ(wd->MacCode(), 2033);
        EXPECT_EQ(wd->MacMessage(), U("Nie można modyfikować kopii ze sklepu"));
        return;
    }
    FAIL() << "nothing raised";
}

TEST(WDError, ShownErrorWindowCarriesTitleAndTexts) {
    TMMessageBoxScript script{IDOK};
    try {
        throw EORXWDError(2801, QStringLiteral("Administrator"));
    } catch (...) {
        EMException::ShowExceptionNow();
    }
    ASSERT_EQ(script.Shown().size(), 1u);
    const TMMessageBoxRecord box = script.Shown().front();
    EXPECT_EQ(box.Caption, U("Operacja nie może zostać wykonana"));
    EXPECT_EQ(box.Flags & 0xF0, EORXWDError(2801).MsgBoxIconFlags());  // the code range's icon, not always "error"
    EXPECT_EQ(box.Text, U("Niewystarczające uprawnienia\r\nTej zmiany może dokonać tylko użytkownik o uprawnieniu "
                          "Administrator\r\n[WD2801]"));
}

TEST(WDError, TitleFollowsTheLanguageTexts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("lang.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OrxWyDok_UOrxWDEr]\nreturn_00003=Driver information\n");
    file.close();
    TMLgTools::LoadLanguageFile(file.fileName());
    EXPECT_EQ(EORXWDError(2351).MacTitle(), QStringLiteral("Driver information"));
    EXPECT_EQ(EORXWDError(2350).MacTitle(), U("Błąd sterownika"));
    TMLgTools::LoadLanguageFile(QString());
}

}  // namespace
