// platform/foundation/tests/code_page_test.cpp
#include "platform/foundation/code_page.h"

#include "platform/foundation/language_texts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kLetters = QStringLiteral("ĄĆĘŁŃÓŚŻŹąćęłńóśżź");

QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
    QByteArray out;
    for (unsigned char b : bytes) out += static_cast<char>(b);
    return out;
}

// The 18 letters in each encoding of the first numbering (index 7, UTF-8, has no row).
const QByteArray kRows[] = {
    Bytes({0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0xAF, 0x8F, 0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0xBF, 0x9F}),
    Bytes({0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0xBD, 0x8D, 0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xBE, 0xAB}),
    Bytes({0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA1, 0xA0, 0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA7, 0xA6}),
    QByteArray("ACELNOSZZacelnoszz"),
    Bytes({0x80, 0x82, 0x84, 0x8B, 0x8D, 0x8E, 0x92, 0x97, 0x99, 0xA0, 0xA2, 0xA4, 0xAB, 0xAD, 0xAE, 0xB2, 0xB7, 0xB9}),
    Bytes({0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x88, 0x87, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x91, 0x90}),
    Bytes({0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8}),
    kLetters.toUtf8(),
    Bytes({0xA1, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0xA6, 0xAF, 0xAC, 0xB1, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0xB6, 0xBF, 0xBC}),
};

QByteArray Converted(QByteArray text, int source, int target) {
    KonwertujPolskieZnaki(text, source, target);
    return text;
}

QByteArray Exported(QByteArray text, int source, int target) {
    ConvertCodePage(text, source, target);
    return text;
}

TEST(CodePage, Cp1250TableMapsEveryByteBothWays) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(ToCp1250(FromCp1250(all)), all);
    EXPECT_EQ(FromCp1250(kRows[0]), kLetters);
    EXPECT_EQ(ToCp1250(kLetters), kRows[0]);
    EXPECT_EQ(FromCp1250(Bytes({0x80, 0x8A, 0x84, 0x96, 0xA0})), QStringLiteral("€Š„–\u00A0"));
    EXPECT_EQ(FromCp1250("Plain ASCII 123"), QStringLiteral("Plain ASCII 123"));
}

TEST(CodePage, CharactersWithoutACp1250ByteBecomeQuestionMarks) {
    EXPECT_EQ(ToCp1250(QStringLiteral("a€ж中b")), QByteArray("a\x80??b"));
    EXPECT_EQ(ToCp1250(QStringLiteral("x😀y")), QByteArray("x?y"));  // one letter outside the basic plane: one '?'
    EXPECT_EQ(KonwertujZUtf8(QByteArray("ok\xFF\xFE")), QByteArray("ok??"));  // bytes that are no UTF-8
}

TEST(CodePage, EveryTableRowConvertsToEveryOther) {
    for (int source : {0, 1, 2, 4, 5, 6, 7, 8}) {
        for (int target = 0; target <= 8; ++target) {
            EXPECT_EQ(Converted(kRows[source], source, target), kRows[target]) << source << " -> " << target;
        }
    }
}

TEST(CodePage, PolishLettersToAsciiBecomeBaseLettersAndStaySo) {
    EXPECT_EQ(Converted(kRows[0], 0, 3), QByteArray("ACELNOSZZacelnoszz"));
    EXPECT_EQ(Converted("ACELNOSZZacelnoszz", 3, 0), QByteArray("ACELNOSZZacelnoszz"));
}

TEST(CodePage, TableRoundTripsGiveTheStartingText) {
    const QByteArray text = ToCp1250(QStringLiteral("Zażółć gęślą jaźń, ĄĆĘŁŃÓŚŻŹ 123"));
    for (int other : {1, 2, 4, 5, 6, 8}) {
        EXPECT_EQ(Converted(Converted(text, 0, other), other, 0), text) << other;
    }
}

TEST(CodePage, TextWithoutPolishLettersIsUnchangedByTableConversions) {
    const QByteArray text("Plain text; 12.50 PLN");
    for (int source : {0, 1, 2, 3, 4, 5, 6, 8}) {
        for (int target : {0, 1, 2, 3, 4, 5, 6, 8}) EXPECT_EQ(Converted(text, source, target), text);
    }
}

TEST(CodePage, BytesThatAreNoLetterOfTheSourceStayEvenWhenTheTargetHasThemAsLetters) {
    // 0x80 is the euro sign in 1250 and Ą in DOS, LOGIC and CSK: it is no Polish letter of 1250 and stays.
    EXPECT_EQ(Converted(Bytes({0x80, 0xA5}), 0, 4), Bytes({0x80, 0x80}));
    // 0xA1 is no letter of 1250; it passes unchanged to ISO 8859-2, where it is Ą.
    EXPECT_EQ(Converted(Bytes({0xA1}), 0, 8), Bytes({0xA1}));
}

TEST(CodePage, UtfEightConversionsAreWholeText) {
    const QByteArray cp1250 = ToCp1250(QStringLiteral("Zażółć"));
    const QByteArray utf8 = Converted(cp1250, 0, 7);
    EXPECT_EQ(utf8, QStringLiteral("Zażółć").toUtf8());
    EXPECT_EQ(utf8.size(), 10);
    EXPECT_EQ(Converted(utf8, 7, 0), cp1250);
    EXPECT_EQ(KonwertujNaUtf8(cp1250), utf8);
    EXPECT_EQ(KonwertujZUtf8(utf8), cp1250);
    // Another 8-bit side goes through 1250, so its letters stay letters.
    EXPECT_EQ(Converted(QStringLiteral("Łódź").toUtf8(), 7, 1), Bytes({0x9D, 0xA2, 'd', 0xAB}));
    EXPECT_EQ(Converted(Bytes({0x9D, 0xA2, 'd', 0xAB}), 1, 7), QStringLiteral("Łódź").toUtf8());
}

TEST(CodePage, EqualNegativeOrUnknownIndexesLeaveTheText) {
    const QByteArray text = kRows[0];
    EXPECT_EQ(Converted(text, 0, 0), text);
    EXPECT_EQ(Converted(text, -1, 3), text);
    EXPECT_EQ(Converted(text, 0, -1), text);
    EXPECT_EQ(Converted(text, 0, 9), text);
    EXPECT_EQ(Exported(text, 9, 0), text);
}

TEST(CodePage, ExportNumberingHasIsoAtSevenAndUtfEightAtEight) {
    const QByteArray cp1250 = ToCp1250(QStringLiteral("Zażółć"));
    EXPECT_EQ(Exported(cp1250, 0, 8).size(), 10);
    EXPECT_EQ(Exported(Exported(cp1250, 0, 8), 8, 0), cp1250);
    EXPECT_EQ(Exported(kRows[0], 0, 7), kRows[8]);
    EXPECT_EQ(Exported(kRows[8], 7, 1), kRows[1]);
    EXPECT_EQ(Exported(ToCp1250(QStringLiteral("Łódź")), 0, 3), QByteArray("Lodz"));
    EXPECT_EQ(Exported("Lodz", 3, 0), QByteArray("Lodz"));
    EXPECT_EQ(Exported(Bytes({0x80, 'x'}), 0, 1), Bytes({0x80, 'x'}));
}

TEST(CodePage, EncodingNamesComeFromTheLanguageTexts) {
    const char* names[] = {"WINDOWS-1250", "LATIN 2", "MAZOVIA", "ASCII", "DOS", "LOGIC", "CSK", "UTF8", "ISO_8859_2"};
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(NazwaKodowania(i), QString::fromLatin1(names[i]));
    EXPECT_EQ(NazwaKodowania(9), QString());
    EXPECT_EQ(NazwaKodowania(-1), QString());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("en.lng"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[OrxWyDok_UOrxKonw_001]\nTORXKonwNazwaKodreturn_00003=PLAIN ASCII\n");
    file.close();
    TMLgTools::LoadLanguageFile(path);
    EXPECT_EQ(NazwaKodowania(3), QStringLiteral("PLAIN ASCII"));
    EXPECT_EQ(NazwaKodowania(0), QStringLiteral("WINDOWS-1250"));
    TMLgTools::LoadLanguageFile({});
}

}  // namespace
