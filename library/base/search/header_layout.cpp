// library/base/search/header_layout.cpp
#include "library/base/search/header_layout.h"

#include "library/base/settings_root.h"
#include "platform/foundation/data_set.h"
#include "platform/foundation/integer_sets.h"
#include "platform/system/registry.h"
#include "platform/widgets/header.h"

#include <algorithm>

namespace {

const QString kIndex = QStringLiteral("Index");
const QString kSize = QStringLiteral("Size");
const QString kActive = QStringLiteral("Active");
const QString kSort = QStringLiteral("Sort");
const QString kOrder = QStringLiteral("Order");

// A column name becomes a subkey name: an empty one would name the parent key itself, a "\" a deeper key.
bool canNameKey(const QString& name) {
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool hasInteger(const TMRegistry& registry, const QString& name) {
    return registry.GetDataType(name) == TRegDataType::rdInteger;
}

bool hasString(const TMRegistry& registry, const QString& name) {
    const TRegDataType type = registry.GetDataType(name);
    return type == TRegDataType::rdString || type == TRegDataType::rdExpandString;
}

void openForWriting(TMRegistry& registry, const QString& path) {
    if (!registry.OpenKey(path, true))
        throw ERegistryException(QStringLiteral("Nie można utworzyć klucza rejestru \"%1\"").arg(path));
}

}  // namespace

int ActiveSectionCount(const HeaderSections& header) {
    return static_cast<int>(std::count_if(header.begin(), header.end(), [](const HeaderSection& s) { return s.active; }));
}

void WczytajUkladKolumn(HeaderSections& header, const QString& key, QString& sortField, bool ensureVisible,
                        bool& ascending) {
    sortField.clear();
    ascending = true;
    const QString base = OrxSettingsKey(key);
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);

    struct Placed {
        long long place;
        HeaderSection section;
    };
    std::vector<Placed> placed;
    placed.reserve(header.size());
    for (size_t i = 0; i < header.size(); ++i) {
        HeaderSection section = header[i];
        const QString name = section.name.trimmed();
        long long place = static_cast<long long>(header.size() + i);  // after every stored place
        if (canNameKey(name) && registry.OpenKeyReadOnly(base + QLatin1Char('\\') + name)) {
            if (hasInteger(registry, kIndex))
                place = registry.ReadInteger(kIndex);
            if (hasInteger(registry, kSize) && registry.ReadInteger(kSize) >= 0)
                section.size = registry.ReadInteger(kSize);
            if (hasInteger(registry, kActive))
                section.active = registry.ReadInteger(kActive) != 0;
            registry.CloseKey();
        }
        placed.push_back({place, std::move(section)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.place < b.place; });
    for (size_t i = 0; i < placed.size(); ++i)
        header[i] = std::move(placed[i].section);

    if (registry.OpenKeyReadOnly(base)) {
        if (hasString(registry, kSort) && hasInteger(registry, kOrder)) {
            const QString stored = registry.ReadString(kSort).trimmed();
            const auto column = std::find_if(header.begin(), header.end(), [&](const HeaderSection& s) {
                return !stored.isEmpty() && TMField::IsTheSameName(s.name.trimmed(), stored);
            });
            if (column != header.end()) {
                sortField = column->name.trimmed();
                ascending = registry.ReadInteger(kOrder) != 0;
            }
        }
        registry.CloseKey();
    }

    if (ensureVisible && !header.empty() && ActiveSectionCount(header) == 0)
        header.front().active = true;
}

void ZapiszUkladKolumn(const HeaderSections& header, const QString& key, const QString& sortField,
                       const TMacSetOfIntegers* keptVisibility, bool ascending) {
    const QString base = OrxSettingsKey(key);
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    for (size_t i = 0; i < header.size(); ++i) {
        const HeaderSection& section = header[i];
        const QString name = section.name.trimmed();
        if (!canNameKey(name))
            continue;
        openForWriting(registry, base + QLatin1Char('\\') + name);
        // Writing replaces a value of the same name whatever type it had.
        registry.WriteInteger(kIndex, static_cast<int>(i));
        registry.WriteInteger(kSize, section.size);
        if (!keptVisibility || !keptVisibility->Contains(static_cast<int>(i)))
            registry.WriteInteger(kActive, section.active ? 1 : 0);
        registry.CloseKey();
    }

    openForWriting(registry, base);
    const QString sort = sortField.trimmed();
    if (sort.isEmpty()) {
        registry.DeleteValue(kSort);
        registry.DeleteValue(kOrder);
    } else {
        registry.WriteString(kSort, sort);
        registry.WriteInteger(kOrder, ascending ? 1 : 0);
    }
    registry.CloseKey();
}

HeaderSections SekcjeNaglowka(const TMHeader& header) {
    HeaderSections sections;
    const TMSections& all = header.Sections();
    sections.reserve(static_cast<size_t>(all.GetCount()));
    for (int i = 0; i < all.GetCount(); ++i) {
        const TMSection* section = all.GetItem(i);
        sections.push_back({section->GetName(), section->GetTitle(), section->GetSize(), section->GetActive(), i});
    }
    return sections;
}

void WczytajUkladKolumn(TMHeader* header, const QString& key, QString& sortField, bool ensureVisible,
                        bool& ascending) {
    if (header == nullptr) {
        HeaderSections none;
        WczytajUkladKolumn(none, key, sortField, ensureVisible, ascending);
        return;
    }
    TMSections& all = header->Sections();
    std::vector<TMSection*> sections;
    for (int i = 0; i < all.GetCount(); ++i) sections.push_back(all.GetItem(i));

    HeaderSections layout = SekcjeNaglowka(*header);
    WczytajUkladKolumn(layout, key, sortField, ensureVisible, ascending);

    struct Update {
        explicit Update(TMSections& s) : sections(s) { sections.BeginUpdate(); }
        ~Update() { sections.EndUpdate(); }
        TMSections& sections;
    } update(all);
    for (size_t place = 0; place < layout.size(); ++place) {
        TMSection* section = sections[static_cast<size_t>(layout[place].source)];
        section->SetSize(layout[place].size);
        section->SetActive(layout[place].active);
        section->SetIndex(static_cast<int>(place));
    }
}

void ZapiszUkladKolumn(const TMHeader* header, const QString& key, const QString& sortField,
                       const TMacSetOfIntegers* keptVisibility, bool ascending) {
    ZapiszUkladKolumn(header != nullptr ? SekcjeNaglowka(*header) : HeaderSections{}, key, sortField, keptVisibility,
                      ascending);
}
