// library/parameters/catalogue/catalogue_localisation.h
#pragma once

#include "library/parameters/catalogue/catalogue_groups.h"
#include "library/parameters/catalogue/parameter_catalogue.h"
#include "platform/foundation/config.h"

#include <QString>

// The catalogue's titles, drop lists and (in group CfgFirma) sample defaults in the current language. Every key
// lies in one language section; a key the language lacks leaves the form's Polish text, so a language without
// texts changes nothing.

inline constexpr const char* kCatalogueLanguageSection = "OrxWyDok_DOrxWDWy";

enum class TCatalogueProperty { Title, DropList, Value };

// The item's full key for the property: "Cfg" + the group's key abbreviation + "Params" + the key's middle +
// "Title", "DropList" or "Value" + the key's suffix ("CfgWykazParams1Title_00001"). Empty when the item has
// no key for it.
QString CatalogueLanguageKey(const TCatalogueItem& item, TCatalogueProperty property);

// Replaces, item by item of the catalogue group, the title, the whole drop list (one list text per line of the
// language text) and the value by the language texts of their keys. An item the group does not hold is skipped.
// Runs once, right after the group was built and before stored values are loaded: a localised value is only
// the default.
void LocaliseCatalogueGroup(TMConfig& group, TCatalogueGroupId id);

// The same for all twelve groups.
void LocaliseCatalogue(const TCatalogueGroups& groups);
