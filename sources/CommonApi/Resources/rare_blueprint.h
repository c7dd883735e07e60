// The rare blueprint of a faction, as the resources logic names it. Any
// thread; nothing returned is owned.
#pragma once

#include "sources/CommonApi/Resources/resource.h"
#include "sources/CommonApi/Units/Unit.h"

namespace resources_logic::api {

// "blueprint_rare_" + the faction's name for the four playable factions,
// "blueprint_rare" for any other.
gameAPI::resource::Type getRareBlueprintType(gameAPI::Unit::Faction faction);

} // namespace resources_logic::api
