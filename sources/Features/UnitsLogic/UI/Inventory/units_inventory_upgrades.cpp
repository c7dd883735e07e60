#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_upgrades.h"

#include "TolmarEngine/native/common/config.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_revision.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Profile/PlayerProfile.h"

#include <utility>

namespace units_logic::ui {
namespace {

// The config of the level limits and prices the level-up logic reads.
constexpr unsigned kUnitsConfig = 56;

} // namespace

void UnitsUpgrades::read(const gameAPI::UnitsInventory& units, Inputs& inputs) {
    inputs.units.clear();
    inputs.units.reserve(units.getUnits().size());
    for (const gameAPI::UnitsInventory::UnitPtr& unit : units.getUnits())
        inputs.units.emplace_back(unit->getUID(), unit->getName(), unit->getTier(), unit->getLevel());
    inputs.resources = PlayerProfile::getInstance() ? PlayerProfile::getResources() : gameAPI::Resources();
    // The base's level matters only where the config limits levels by it,
    // and a base asked before its headquarters stand reports the call.
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    const bool limited = units_logic::api::UnitLevelUpLogic::hasBaseLevelLimits();
    inputs.warBaseLevel = warBase && limited ? warBase->getHQLevel() : 0;
    inputs.configVersion = config::getVersion(kUnitsConfig);
    inputs.powerRevision = gameAPI::power_revision::current();
    inputs.gameplay = gameAPI::player_gameplay::getType();
}

const std::vector<uint32_t>& UnitsUpgrades::get(gameAPI::UnitsInventory& units) {
    Inputs now;
    read(units, now);
    if (mKept && now == mInputs)
        return mUids;
    mInputs = std::move(now);
    mUids = units.getUnitsToLevelUp(false);
    mKept = true;
    return mUids;
}

} // namespace units_logic::ui
