#include "sources/CommonApi/Medal/medal_upgrades.h"

#include "sources/Context/context.h"

namespace medal_logic::api {

const MedalUpgrades* MedalUpgrades::get() {
    return dynamic_cast<const MedalUpgrades*>(
        gameAPI::context::getFeatureByType(gameAPI::Feature::Type::MedalLogic));
}

} // namespace medal_logic::api
