// library/parameters/catalogue/catalogue_localisation.cpp
#include "library/parameters/catalogue/catalogue_localisation.h"

#include "platform/foundation/language_texts.h"

namespace {

// A key is written as its middle and an optional suffix of "_" and five digits ("Kontrola_00001", "1").
struct TKeyParts {
    QString middle;
    QString suffix;
};

TKeyParts SplitKey(const char* key) {
    const QString text = QString::fromLatin1(key);
    const qsizetype cut = text.size() - 6;
    if (cut > 0 && text[cut] == QLatin1Char('_')) {
        bool digits = true;
        for (qsizetype i = cut + 1; i < text.size(); ++i) digits = digits && text[i].isDigit();
        if (digits) return {text.left(cut), text.mid(cut)};
    }
    return {text, QString()};
}

const char* KeyOf(const TCatalogueItem& item, TCatalogueProperty property) {
    switch (property) {
    case TCatalogueProperty::Title: return item.keys.title;
    case TCatalogueProperty::DropList: return item.keys.dropList;
    case TCatalogueProperty::Value: return item.keys.value;
    }
    return nullptr;
}

const char* PropertyWord(TCatalogueProperty property) {
    switch (property) {
    case TCatalogueProperty::Title: return "Title";
    case TCatalogueProperty::DropList: return "DropList";
    case TCatalogueProperty::Value: return "Value";
    }
    return "";
}

// The language text of the key, when the language has one.
bool LanguageText(const TCatalogueItem& item, TCatalogueProperty property, QString& text) {
    const QString key = CatalogueLanguageKey(item, property);
    if (key.isEmpty()) return false;
    return TMLgTools::GetString(QLatin1String(kCatalogueLanguageSection), key, 0, text, QString());
}

}  // namespace

QString CatalogueLanguageKey(const TCatalogueItem& item, TCatalogueProperty property) {
    const char* key = KeyOf(item, property);
    if (key == nullptr) return {};
    const TKeyParts parts = SplitKey(key);
    return QStringLiteral("Cfg") + QLatin1String(CatalogueGroup(item.group).keyAbbreviation) +
           QStringLiteral("Params") + parts.middle + QLatin1String(PropertyWord(property)) + parts.suffix;
}

void LocaliseCatalogueGroup(TMConfig& group, TCatalogueGroupId id) {
    for (const TCatalogueItem& entry : CatalogueItems(id)) {
        TMCfgParam* item = group.FindParam(QLatin1String(entry.name));
        if (item == nullptr) continue;
        // Only a text the language has replaces the current one; otherwise the form's text stays as it is.
        QString text;
        if (LanguageText(entry, TCatalogueProperty::Title, text)) item->SetTitle(text);
        if (LanguageText(entry, TCatalogueProperty::DropList, text)) item->SetDropListText(text);
        if (LanguageText(entry, TCatalogueProperty::Value, text)) item->SetValue(text);
    }
}

void LocaliseCatalogue(const TCatalogueGroups& groups) {
    for (const TCatalogueGroup& group : CatalogueGroups()) LocaliseCatalogueGroup(groups.Group(group.id), group.id);
}
