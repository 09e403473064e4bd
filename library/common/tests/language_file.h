// library/common/tests/language_file.h
#pragma once

#include "platform/foundation/language_texts.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A language file of the dictionaries' section that turns each given key into the text "<key>" (so a test sees
// which key a text was read under), loaded for the life of the object.
class ScopedKeyLanguageFile {
public:
    explicit ScopedKeyLanguageFile(const QStringList& keys)
    {
        QStringList lines{QStringLiteral("[OrxWyDok_UOrxOpcD]")};
        for (const QString& key : keys)
            lines << key + QStringLiteral("=<") + key + QLatin1Char('>');
        const QString path = dir_.filePath(QStringLiteral("texts.lng"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
        file.close();
        TMLgTools::LoadLanguageFile(path);
    }
    ~ScopedKeyLanguageFile() { TMLgTools::LoadLanguageFile(QString()); }

    static QString Marked(const QString& key) { return QLatin1Char('<') + key + QLatin1Char('>'); }

private:
    QTemporaryDir dir_;
};
