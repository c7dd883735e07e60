// The units' level-up logic over the "units" config's level limits and
// prices, the war base level and the owner's resources.
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/unit_level_up_logic.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdlib>

namespace units_logic::api {
namespace {

using gameAPI::Unit;

constexpr unsigned kUnitsConfig = 56;

plist::Elem unitsConfig(const char* key) {
    return gameAPI::summon_config::getConfig(kUnitsConfig).getElem(key);
}

std::shared_ptr<Unit> findUnit(uint32_t uid) {
    return PlayerProfile::getInstance() ? PlayerProfile::getUnit(uid, false) : nullptr;
}

uint32_t warBaseLevel() {
    const war_base::api::WarBaseFacts* warBase = war_base::api::WarBaseFacts::get();
    return warBase ? warBase->getHQLevel() : 0;
}

bool covered(const gameAPI::Resources& cost) {
    return PlayerProfile::getInstance() && PlayerProfile::getResources().hasEnough(cost, false);
}

// The last level a unit's query reaches: level + count, at most the tier's top.
uint32_t lastLevel(const Unit& unit, uint32_t levelsCount) {
    const uint64_t target = uint64_t{unit.getLevel()} + levelsCount;
    return static_cast<uint32_t>(std::min<uint64_t>(target, Unit::cfg_MaxLevel(unit.getTier())));
}

} // namespace

uint32_t UnitLevelUpLogic::getRequiredBaseLevel(uint32_t level) {
    const std::string key = std::to_string(static_cast<int>(level));
    return static_cast<uint32_t>(unitsConfig("unit_level_limit").getElem(key.c_str()).getInt(0));
}

bool UnitLevelUpLogic::hasBaseLevelLimits() {
    return unitsConfig("unit_level_limit").getNumElems() > 0;
}

gameAPI::Resources UnitLevelUpLogic::getLevelCost(uint32_t level) {
    gameAPI::Resources cost;
    for (plist::Element* child : unitsConfig("unit_upgrade_info").getElemAt(level)) {
        const plist::Elem amount(child);
        const int64_t value = amount.getInt64(0);
        if (value > 0)
            cost.addResource(
                {gameAPI::resource::typeFromString(amount.getName()), static_cast<uint64_t>(value)});
    }
    return cost;
}

gameAPI::Resources UnitLevelUpLogic::getLevelsCost(uint32_t fromLevel, uint32_t toLevel) {
    gameAPI::Resources cost;
    // Levels past the last entry have no price.
    const uint64_t entries = unitsConfig("unit_upgrade_info").getNumElems();
    const uint64_t last = std::min<uint64_t>(toLevel, entries == 0 ? 0 : entries - 1);
    for (uint64_t level = uint64_t{fromLevel} + 1; level <= last; ++level)
        cost.addResources(getLevelCost(static_cast<uint32_t>(level)));
    return cost;
}

uint32_t UnitLevelUpLogic::getMaxRequiredBaseLevel(uint32_t fromLevel, uint32_t toLevel) {
    // Only the listed levels require anything, so the list is walked, not the range.
    uint32_t required = 0;
    for (plist::Element* child : unitsConfig("unit_level_limit")) {
        const plist::Elem limit(child);
        char* end = nullptr;
        const unsigned long level = std::strtoul(limit.getName(), &end, 10);
        if (end == limit.getName() || *end != '\0' || level <= fromLevel || level > toLevel)
            continue;
        required = std::max(required, static_cast<uint32_t>(limit.getInt(0)));
    }
    return required;
}

bool UnitLevelUpLogic::isWithinMaxLevel(uint32_t uid, uint32_t levelsCount) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    return unit && uint64_t{unit->getLevel()} + levelsCount <= Unit::cfg_MaxLevel(unit->getTier());
}

uint32_t UnitLevelUpLogic::getRequiredBaseLevelFor(uint32_t uid, uint32_t levelsCount) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    return unit ? getMaxRequiredBaseLevel(unit->getLevel(), lastLevel(*unit, levelsCount)) : 0;
}

gameAPI::Resources UnitLevelUpLogic::getLevelUpCost(uint32_t uid, uint32_t levelsCount) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    return unit ? getLevelsCost(unit->getLevel(), lastLevel(*unit, levelsCount)) : gameAPI::Resources{};
}

UnitLevelUpLogic::ResultCode UnitLevelUpLogic::canLevelUp(uint32_t uid, uint32_t levelsCount) const {
    if (!isWithinMaxLevel(uid, levelsCount))
        return ResultCode::MaxLevelReached;
    const uint32_t required = getRequiredBaseLevelFor(uid, levelsCount);
    if (required != 0 && warBaseLevel() < required)
        return ResultCode::BaseLevelTooLow;
    if (!covered(getLevelUpCost(uid, levelsCount)))
        return ResultCode::NotEnoughResources;
    return ResultCode::Ok;
}

uint32_t UnitLevelUpLogic::getAffordableLevelsCount(uint32_t uid) const {
    const std::shared_ptr<Unit> unit = findUnit(uid);
    if (!unit || unit->isLocked())
        return 0;
    const uint32_t level = unit->getLevel();
    const uint32_t maxLevel = Unit::cfg_MaxLevel(unit->getTier());
    const uint32_t baseLevel = warBaseLevel();
    uint32_t count = 0;
    gameAPI::Resources cost;
    for (uint32_t next = level + 1; level < maxLevel && next <= maxLevel; ++next) {
        if (baseLevel < getRequiredBaseLevel(next))
            break;
        cost.addResources(getLevelCost(next));
        if (!covered(cost))
            break;
        ++count;
    }
    return count;
}

bool UnitLevelUpLogic::levelUp(uint32_t uid, uint32_t levelsCount) {
    if (!VANTOR_CHECK(canLevelUp(uid, levelsCount) == ResultCode::Ok))
        return false;
    const std::shared_ptr<Unit> unit = findUnit(uid);
    PlayerProfile::get().spendResources(getLevelUpCost(uid, levelsCount), "UnitLevelUp");
    const uint32_t newLevel = unit->getLevel() + levelsCount;
    unit->setLevel(newLevel);
    event::send<game_event::Id::UnitLevelUp>(uid);
    markUnitsChanged();
    protocol::action_upgradeUnit(uid, levelsCount);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::LevelUpUnit, levelsCount, 0);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::MaxUnitLevel, newLevel, 0);
    if (quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get())
        quests->onUnitLevelUp(newLevel, static_cast<int>(unit->getTier()));
    if (shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get())
        offers->checkProgress(shop::api::ShopProgressOffersLogic::ShopType::Unit);
    return true;
}

} // namespace units_logic::api
