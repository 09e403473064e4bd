// platform/foundation/language_texts.cpp
#include "platform/foundation/language_texts.h"

#include "platform/foundation/exception.h"

#include <QFile>
#include <QHash>

#include <memory>
#include <mutex>
#include <shared_mutex>

namespace {

using TextMap = QHash<QString, QString>;

std::shared_mutex gLock;
std::shared_ptr<const TextMap> gTexts;  // null: no language file, the defaults serve

QString MapKey(const QString& section, const QString& key) {
    return section.trimmed().toCaseFolded() + QLatin1Char('\n') + key.trimmed().toCaseFolded();
}

QString Unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (next == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (next == QLatin1Char('\\')) out += QLatin1Char('\\');
        else {  // not an escape: keep both characters
            out += c;
            out += next;
        }
    }
    return out;
}

std::shared_ptr<const TextMap> ParseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EMException(QStringLiteral("Nie można odczytać pliku tekstów językowych \"%1\": %2")
                              .arg(path, file.errorString()));
    }
    const QString content = QString::fromUtf8(file.readAll());
    auto texts = std::make_shared<TextMap>();
    QString section;
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringView bare = line.trimmed();
        if (bare.isEmpty() || bare.startsWith(QLatin1Char(';')) || bare.startsWith(QLatin1Char('#'))) continue;
        if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) {
            section = bare.mid(1, bare.size() - 2).toString();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;  // no key: nothing to take
        texts->insert(MapKey(section, line.left(eq).toString()), Unescape(line.mid(eq + 1).toString()));
    }
    return texts;
}

}  // namespace

QString TMLgTools::GetString(const QString& section, const QString& key, int language, const QString& defaultText) {
    QString out;
    GetString(section, key, language, out, defaultText);
    return out;
}

bool TMLgTools::GetString(const QString& section, const QString& key, int /*language*/, QString& out,
                          const QString& defaultText) {
    std::shared_ptr<const TextMap> texts;
    {
        std::shared_lock lock(gLock);
        texts = gTexts;
    }
    if (texts) {
        const auto it = texts->constFind(MapKey(section, key));
        if (it != texts->constEnd()) {
            out = it.value();
            return true;
        }
    }
    out = defaultText;
    return false;
}

bool TMLgTools::GetString(const QString& section, const QString& key, QString& out, const QString& defaultText) {
    return GetString(section, key, 0, out, defaultText);
}

void TMLgTools::LoadLanguageFile(const QString& path) {
    std::shared_ptr<const TextMap> texts = path.isEmpty() ? nullptr : ParseFile(path);
    std::unique_lock lock(gLock);
    gTexts = std::move(texts);
}
