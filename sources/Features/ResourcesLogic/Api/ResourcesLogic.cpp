#include "sources/Features/ResourcesLogic/Api/ResourcesLogic.h"

namespace resources_logic::api {

gameAPI::resource::Type ResourcesLogic::getEmblemOfFaction(gameAPI::Unit::Faction faction) {
    using gameAPI::Unit;
    using Type = gameAPI::resource::Type;
    switch (faction) {
    case Unit::Faction::Ussr:
        return Type::FactionEmblemUssr;
    case Unit::Faction::America:
        return Type::FactionEmblemAmerica;
    case Unit::Faction::UnitedKingdom:
        return Type::FactionEmblemUnitedKingdom;
    case Unit::Faction::Germany:
        return Type::FactionEmblemGermany;
    default:
        return Type::Num;
    }
}

} // namespace resources_logic::api
