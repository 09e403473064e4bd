// library/parameters/registry/dynamic_groups.h
#pragma once

#include <QString>

#include <span>

// The field catalogues behind the four configuration groups that the system data module builds at run time:
// one drop-list item per contractor field (head office or shop keeps it), per goods field (shop, head office for
// locked goods, head office for all goods), per article field (an article field or not) and per document type
// (exported or not). Each entry's index is the field number; an entry without a name has no item.
// The contractor and goods records read the same catalogues when they ask how a field is replicated.

// The contractor field's two drop-list lines: 'A' "w sklepie" / "w centrali", 'B' "w sklepie i w centrali" /
// "tylko w centrali", 'C' "w sklepie bez nadpisania danych w centrali" / "tylko w centrali".
struct TPoleReplikacjiKontrahenta {
    const char* name;      // the item's name; nullptr: no item
    const char* title;     // the Polish description (UTF-8)
    const char* titleKey;  // its language key in section "OrxWyDok_DOrxKont"; nullptr: used as it stands
    char lines;
    int defaultValue;      // 1: the head office keeps the field by default
};

struct TPoleReplikacjiTowaru {
    const char* name;
    const char* title;
    const char* titleKey;  // in section "OrxWyDok_DOrxTow"
    int defaultMode;       // 0 the shop, 1 the head office for locked goods, 2 for all goods
};

struct TPoleArtykulu {
    const char* name;      // nullptr: no item
    const char* title;
    const char* titleKey;  // in section "OrxWyDok_DOrxTow"
};

// Contractor fields 0 to 66, goods fields 0 to 43, article fields 0 to 38.
std::span<const TPoleReplikacjiKontrahenta> PolaReplikacjiKontrahenta();
std::span<const TPoleReplikacjiTowaru> PolaReplikacjiTowaru();
std::span<const TPoleArtykulu> PolaArtykulu();

// The localised description of an entry (its key looked up in `section`, the Polish text as the default).
QString OpisPola(const char* section, const char* titleKey, const char* title);
// The two line texts of a contractor field, localised, each trimmed.
QString LiniaPolaKontrahenta(const TPoleReplikacjiKontrahenta& field, int line);
