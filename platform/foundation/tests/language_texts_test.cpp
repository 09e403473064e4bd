// platform/foundation/tests/language_texts_test.cpp
#include "platform/foundation/language_texts.h"

#include "platform/foundation/exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LanguageTexts : public testing::Test {
protected:
    void TearDown() override { TMLgTools::LoadLanguageFile({}); }

    QString WriteFile(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("texts.lng"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(LanguageTexts, DefaultServesWithoutLanguageFile) {
    QString out;
    EXPECT_FALSE(TMLgTools::GetString(QStringLiteral("OrxWyDok_X"), QStringLiteral("Key"), 0, out,
                                      QStringLiteral("Zażółć")));
    EXPECT_EQ(out, QStringLiteral("Zażółć"));
    EXPECT_EQ(TMLgTools::GetString(QStringLiteral("S"), QStringLiteral("K"), 0, QStringLiteral("domyślny")),
              QStringLiteral("domyślny"));
}

TEST_F(LanguageTexts, FileOverridesKeysOfItsSectionsWhateverTheLetterCase) {
    TMLgTools::LoadLanguageFile(WriteFile("; comment\r\n"
                                          "[OrxWyDok_DOrxWDWy]\r\n"
                                          "CfgWykazParams1Title_00001 = Goods list \r\n"
                                          "CfgWykazParams1DropList_00001=no\\nyes\\n\r\n"
                                          "[Other]\n"
                                          "CfgWykazParams1Title_00001=elsewhere\n"
                                          "Path=C:\\dir\\x\n"));
    const QString section = QStringLiteral("orxwydok_dorxwdwy");
    QString out;
    EXPECT_TRUE(TMLgTools::GetString(section, QStringLiteral("CFGWYKAZPARAMS1TITLE_00001"), out, QStringLiteral("x")));
    EXPECT_EQ(out, QStringLiteral(" Goods list "));  // the value stands as written after "="
    EXPECT_EQ(TMLgTools::GetString(section, QStringLiteral("CfgWykazParams1DropList_00001"), 0, QString()),
              QStringLiteral("no\nyes\n"));
    EXPECT_EQ(TMLgTools::GetString(QStringLiteral("Other"), QStringLiteral("Path"), 0, QString()),
              QStringLiteral("C:\\dir\\x"));
    EXPECT_FALSE(TMLgTools::GetString(section, QStringLiteral("Missing"), 0, out, QStringLiteral("brak")));
    EXPECT_EQ(out, QStringLiteral("brak"));
}

TEST_F(LanguageTexts, UnreadableFileRaisesNamingItAndKeepsTheTextsLoadedBefore) {
    TMLgTools::LoadLanguageFile(WriteFile("[S]\nK=loaded\n"));
    const QString missing = dir_.filePath(QStringLiteral("missing.lng"));
    try {
        TMLgTools::LoadLanguageFile(missing);
        FAIL() << "no exception";
    } catch (const EMException& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
    EXPECT_EQ(TMLgTools::GetString(QStringLiteral("S"), QStringLiteral("K"), 0, QString()), QStringLiteral("loaded"));
    TMLgTools::LoadLanguageFile({});
    EXPECT_EQ(TMLgTools::GetString(QStringLiteral("S"), QStringLiteral("K"), 0, QStringLiteral("d")), QStringLiteral("d"));
}

}  // namespace
