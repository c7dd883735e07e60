#include "sources/CommonApi/Resources/rare_blueprint.h"

#include <string>

namespace resources_logic::api {

gameAPI::resource::Type getRareBlueprintType(gameAPI::Unit::Faction faction) {
    std::string name = "blueprint_rare";
    if (faction >= gameAPI::Unit::Faction::Ussr && faction <= gameAPI::Unit::Faction::Germany)
        name.append("_").append(gameAPI::Unit::factionToString(faction));
    return gameAPI::resource::typeFromString(name.c_str());
}

} // namespace resources_logic::api
