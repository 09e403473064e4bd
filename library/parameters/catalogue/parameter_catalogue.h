// library/parameters/catalogue/parameter_catalogue.h
#pragma once

#include "library/parameters/catalogue/parameter_handler_ids.h"
#include "platform/foundation/config.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

// The system parameters as data: the twelve groups that the system data module defines in its form, every item
// with its number, name, default, editor, title, drop-list texts, language keys and the handlers bound to its
// events. The four replication and article-field groups of the module are built at run time and have no items
// here. Code reads a parameter by its number; the number table below says which group and name that is.

// The form-defined groups, in the order the module declares them.
enum class TCatalogueGroupId : std::uint8_t {
    Wykazy, Zakupy, Sprzedaz, Firma, Inne, Ksiegowosc, Centrala, VeduVazi, Urzadzenia, Partie, Produkcja,
    NaprStanCenMag,
};
inline constexpr int kCatalogueGroupCount = 12;

struct TCatalogueGroup {
    TCatalogueGroupId id;
    const char* component;        // the group's name in the module: "CfgWykazy"
    const char* konfigGroup;      // the `Konfig` group its values are stored under: "Wykazy"
    const char* keyAbbreviation;  // what its language keys carry after "Cfg": "Wykaz" -> "CfgWykazParams..."
    int itemCount;
};

// How the parameter editor edits an item; "Editable" leaves typing on where the kind has it off by default
// (up-down numbers and plain text fields always take typing).
enum class TCatalogueEditor : std::uint8_t {
    Text, Drop, DropEditable, UpDown, Button, ButtonEditable, Calendar, CalendarEditable,
};
TMEditStyle EditStyleOf(TCatalogueEditor editor);
bool AllowEditOf(TCatalogueEditor editor);

// The handler bound to each event of an item; None leaves the event to the platform's default.
struct TCatalogueHandlers {
    TCfgHandlerId getText = TCfgHandlerId::None;
    TCfgHandlerId setText = TCfgHandlerId::None;
    TCfgHandlerId btnClick = TCfgHandlerId::None;
    TCfgHandlerId encode = TCfgHandlerId::None;
    TCfgHandlerId decode = TCfgHandlerId::None;
    TCfgHandlerId prepareDropList = TCfgHandlerId::None;
    TCfgHandlerId prepareCalendar = TCfgHandlerId::None;
    TCfgHandlerId setDateTime = TCfgHandlerId::None;

    friend bool operator==(const TCatalogueHandlers&, const TCatalogueHandlers&) = default;
};

// The standard list pair that most drop lists use: the stored value is the chosen list index.
inline constexpr TCatalogueHandlers kStandardListHandlers{
    .getText = TCfgHandlerId::CfgParamsReadOnlyDropGetText,
    .setText = TCfgHandlerId::CfgParamsReadOnlyDropSetText,
};

// The language keys of an item as middle and optional suffix ("1_00001", "NowyTowa", "1"); nullptr: no key, so
// that property keeps the form's text in every language.
struct TCatalogueKeys {
    const char* title = nullptr;
    const char* dropList = nullptr;
    const char* value = nullptr;
};

struct TCatalogueItem {
    TCatalogueGroupId group;
    int number;            // the parameter number by which code reads it, 0 to 761
    const char* name;      // unique in the whole catalogue
    const char* value;     // the default, UTF-8; a drop list's default is a list index as decimal text
    TCatalogueEditor editor;
    const char* title;     // UTF-8
    const char* dropList;  // the list texts joined by line breaks, UTF-8; "" when the form gives none
    TCatalogueKeys keys;
    TCatalogueHandlers handlers;
    int editLimit = 0;     // the most characters that may be typed; 0: no limit
    int dropDownRows = 0;  // rows the opened list shows; 0: the editor's own number
};

// A parameter number that names a group and a name that no item of the group bears: asking for it never
// yields a parameter.
struct TNumberWithoutItem {
    int number;
    TCatalogueGroupId group;
    const char* name;
};

// The twelve groups in declaration order.
std::span<const TCatalogueGroup> CatalogueGroups();
const TCatalogueGroup& CatalogueGroup(TCatalogueGroupId id);
// The group of a component name ("CfgInne", any letter case), or nullptr.
const TCatalogueGroup* FindCatalogueGroup(const QString& component);

// Every item: group by group in declaration order, each group's items in form order.
std::span<const TCatalogueItem> CatalogueItems();
// One group's items in form order.
std::span<const TCatalogueItem> CatalogueItems(TCatalogueGroupId id);
// The item of that name in the group (letter case ignored), or nullptr.
const TCatalogueItem* FindCatalogueItem(TCatalogueGroupId id, const QString& name);

// The item's drop-list texts in order (empty when the form gives none).
QStringList CatalogueDropList(const TCatalogueItem& item);

// --- The number table -------------------------------------------------------------------------------------------

inline constexpr int kFirstParameterNumber = 0;
inline constexpr int kLastParameterNumber = 761;

struct TParameterNumber {
    int number;
    TCatalogueGroupId group;
    const char* name;
    const TCatalogueItem* item;  // nullptr for the numbers without an item
};

// The entry of a number: every item's number and the numbers without an item. nullptr for a number outside
// 0 to 761 and for the two numbers in that range that are not used.
const TParameterNumber* FindParameterNumber(int number);
std::span<const TNumberWithoutItem> NumbersWithoutItem();
