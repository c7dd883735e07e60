// The resources logic's conversions between resource kinds and the game's
// values. The least of it: the faction emblem of a faction. Any thread;
// plain values returned.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"

namespace resources_logic::api {

class ResourcesLogic {
public:
    // The emblem resource of one of the four factions; Num (no resource) for
    // any other faction.
    static gameAPI::resource::Type getEmblemOfFaction(gameAPI::Unit::Faction faction);
};

} // namespace resources_logic::api
