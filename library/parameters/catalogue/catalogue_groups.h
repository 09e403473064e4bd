// library/parameters/catalogue/catalogue_groups.h
#pragma once

#include "library/parameters/catalogue/catalogue_handlers.h"
#include "library/parameters/catalogue/parameter_catalogue.h"
#include "platform/foundation/config.h"

#include <array>
#include <memory>

// Turning the catalogue into configuration groups: what the system data module's form gives its groups when it
// is read. Each item gets its name, default value, title, editor, drop list, limits and the bodies of its
// handlers from the registry. Localisation (catalogue_localisation.h) is a separate step that follows.

// Appends the group's items to `group` in form order and names the group after its component ("CfgWykazy")
// when it has no name yet.
void BuildCatalogueGroup(TMConfig& group, TCatalogueGroupId id, const TCfgHandlerRegistry& handlers);

// Sets again the events of the group's catalogue items from the registry (after more handlers were bound).
// Items that are not in the catalogue are left alone.
void BindCatalogueHandlers(TMConfig& group, TCatalogueGroupId id, const TCfgHandlerRegistry& handlers);

// The twelve groups built from the catalogue, owned together.
class TCatalogueGroups {
public:
    explicit TCatalogueGroups(const TCfgHandlerRegistry& handlers);

    TMConfig& Group(TCatalogueGroupId id) const { return *groups_[static_cast<std::size_t>(id)]; }

private:
    std::array<std::unique_ptr<TMConfig>, kCatalogueGroupCount> groups_;
};
