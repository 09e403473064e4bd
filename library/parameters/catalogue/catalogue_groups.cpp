// library/parameters/catalogue/catalogue_groups.cpp
#include "library/parameters/catalogue/catalogue_groups.h"

void BuildCatalogueGroup(TMConfig& group, TCatalogueGroupId id, const TCfgHandlerRegistry& handlers) {
    if (group.objectName().isEmpty()) group.setObjectName(QLatin1String(CatalogueGroup(id).component));
    for (const TCatalogueItem& entry : CatalogueItems(id)) {
        TMCfgParam& item = group.Params().Add();
        item.SetName(QLatin1String(entry.name));
        item.SetValue(QString::fromUtf8(entry.value));
        item.SetTitle(QString::fromUtf8(entry.title));
        item.SetEditStyle(EditStyleOf(entry.editor));
        item.SetAllowEdit(AllowEditOf(entry.editor));
        item.SetDropList(CatalogueDropList(entry));
        item.SetEditLimit(entry.editLimit);
        item.SetDropDownRows(entry.dropDownRows);
        handlers.Apply(item, entry.handlers);
    }
}

void BindCatalogueHandlers(TMConfig& group, TCatalogueGroupId id, const TCfgHandlerRegistry& handlers) {
    for (const TCatalogueItem& entry : CatalogueItems(id)) {
        if (TMCfgParam* item = group.FindParam(QLatin1String(entry.name))) handlers.Apply(*item, entry.handlers);
    }
}

TCatalogueGroups::TCatalogueGroups(const TCfgHandlerRegistry& handlers) {
    for (const TCatalogueGroup& group : CatalogueGroups()) {
        auto config = std::make_unique<TMConfig>();
        BuildCatalogueGroup(*config, group.id, handlers);
        groups_[static_cast<std::size_t>(group.id)] = std::move(config);
    }
}
