// library/parameters/catalogue/parameter_catalogue.cpp
#include "library/parameters/catalogue/parameter_catalogue.h"

#include "platform/foundation/exception.h"

#include <array>
#include <optional>

namespace {

constexpr std::array<TCatalogueGroup, kCatalogueGroupCount> kGroups = {{
    {TCatalogueGroupId::Wykazy, "CfgWykazy", "Wykazy", "Wykaz", 97},
    {TCatalogueGroupId::Zakupy, "CfgZakupy", "Zakupy", "Zakup", 105},
    {TCatalogueGroupId::Sprzedaz, "CfgSprzedaz", "Sprzedaz", "Sprze", 128},
    {TCatalogueGroupId::Firma, "CfgFirma", "Firma", "Firma", 31},
    {TCatalogueGroupId::Inne, "CfgInne", "Inne", "Inne", 160},
    {TCatalogueGroupId::Ksiegowosc, "CfgKsiegowosc", "Ksiegowosc", "Ksieg", 3},
    {TCatalogueGroupId::Centrala, "CfgCentrala", "Centrala", "Centr", 116},
    // The fiscal-printer sales parameters share the `Konfig` group of the sales parameters.
    {TCatalogueGroupId::VeduVazi, "CfgVeduVazi", "Sprzedaz", "DrukF", 45},
    {TCatalogueGroupId::Urzadzenia, "CfgUrzadzenia", "Kasy", "Urzad", 10},
    {TCatalogueGroupId::Partie, "CfgPartie", "Inne", "Parti", 24},
    {TCatalogueGroupId::Produkcja, "CfgProdukcja", "Produkcja", "Produ", 12},
    {TCatalogueGroupId::NaprStanCenMag, "CfgNaprStanCenMag", "Inne", "NaprS", 25},
}};

std::size_t Index(TCatalogueGroupId id) { return static_cast<std::size_t>(id); }

// Where each group's items start in the item array; the data keeps the groups in declaration order.
const std::array<std::size_t, kCatalogueGroupCount + 1>& GroupOffsets() {
    static const std::array<std::size_t, kCatalogueGroupCount + 1> offsets = [] {
        std::array<std::size_t, kCatalogueGroupCount + 1> out{};
        for (std::size_t i = 0; i < kGroups.size(); ++i) out[i + 1] = out[i] + kGroups[i].itemCount;
        const auto items = CatalogueItems();
        if (out.back() != items.size()) {
            throw EMException(QStringLiteral("Katalog parametrów: %1 pozycji zamiast %2")
                                  .arg(items.size())
                                  .arg(out.back()));
        }
        for (std::size_t g = 0; g < kGroups.size(); ++g) {
            for (std::size_t i = out[g]; i < out[g + 1]; ++i) {
                if (items[i].group != kGroups[g].id) {
                    throw EMException(QStringLiteral("Katalog parametrów: pozycja %1 poza swoją grupą")
                                          .arg(QString::fromUtf8(items[i].name)));
                }
            }
        }
        return out;
    }();
    return offsets;
}

}  // namespace

TMEditStyle EditStyleOf(TCatalogueEditor editor) {
    switch (editor) {
    case TCatalogueEditor::Drop:
    case TCatalogueEditor::DropEditable: return mesDrop;
    case TCatalogueEditor::UpDown: return mesUpDown;
    case TCatalogueEditor::Button:
    case TCatalogueEditor::ButtonEditable: return mesButton;
    case TCatalogueEditor::Calendar:
    case TCatalogueEditor::CalendarEditable: return mesCalendar;
    case TCatalogueEditor::Text: break;
    }
    return mesText;
}

bool AllowEditOf(TCatalogueEditor editor) {
    return editor != TCatalogueEditor::Drop && editor != TCatalogueEditor::Button &&
           editor != TCatalogueEditor::Calendar;
}

std::span<const TCatalogueGroup> CatalogueGroups() { return kGroups; }

const TCatalogueGroup& CatalogueGroup(TCatalogueGroupId id) { return kGroups[Index(id)]; }

const TCatalogueGroup* FindCatalogueGroup(const QString& component) {
    for (const TCatalogueGroup& group : kGroups) {
        if (QString::compare(QLatin1String(group.component), component, Qt::CaseInsensitive) == 0) return &group;
    }
    return nullptr;
}

std::span<const TCatalogueItem> CatalogueItems(TCatalogueGroupId id) {
    const auto& offsets = GroupOffsets();
    return CatalogueItems().subspan(offsets[Index(id)], offsets[Index(id) + 1] - offsets[Index(id)]);
}

const TCatalogueItem* FindCatalogueItem(TCatalogueGroupId id, const QString& name) {
    for (const TCatalogueItem& item : CatalogueItems(id)) {
        if (QString::compare(QLatin1String(item.name), name, Qt::CaseInsensitive) == 0) return &item;
    }
    return nullptr;
}

QStringList CatalogueDropList(const TCatalogueItem& item) {
    const QString text = QString::fromUtf8(item.dropList);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

const TParameterNumber* FindParameterNumber(int number) {
    using Table = std::array<std::optional<TParameterNumber>, kLastParameterNumber + 1>;
    static const Table table = [] {
        Table out;
        auto put = [&out](const TParameterNumber& entry) {
            if (entry.number < kFirstParameterNumber || entry.number > kLastParameterNumber ||
                out[static_cast<std::size_t>(entry.number)]) {
                throw EMException(QStringLiteral("Katalog parametrów: błędny lub powtórzony numer %1").arg(entry.number));
            }
            out[static_cast<std::size_t>(entry.number)] = entry;
        };
        for (const TCatalogueItem& item : CatalogueItems()) put({item.number, item.group, item.name, &item});
        for (const TNumberWithoutItem& entry : NumbersWithoutItem()) put({entry.number, entry.group, entry.name, nullptr});
        return out;
    }();
    if (number < kFirstParameterNumber || number > kLastParameterNumber) return nullptr;
    const auto& entry = table[static_cast<std::size_t>(number)];
    return entry ? &*entry : nullptr;
}
