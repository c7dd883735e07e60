#include "sources/Features/CommandersLogic/Api/Logics/CommanderLevelUpLogic.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/Api/commanders_configs.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace commanders_logic::api {
namespace {

using Commander = gameAPI::Commander;

plist::Elem upgradeInfo() {
    return configs::remoteConfig(configs::kCommandersConfig).getElem("upgrade_info");
}

bool covered(const gameAPI::Resources& price) {
    return PlayerProfile::getResources().hasEnough(price, false);
}

} // namespace

gameAPI::Resources CommanderLevelUpLogic::getLevelUpgradeCost(uint32_t level) {
    gameAPI::Resources cost;
    const plist::Elem entry = upgradeInfo().getElemAt(level);
    for (plist::Element* child : entry) {
        const plist::Elem amount(child);
        const int64_t value = amount.getInt64(0);
        if (value >= 1)
            cost.addResource(
                {gameAPI::resource::typeFromString(amount.getName()), static_cast<uint64_t>(value)});
    }
    return cost;
}

gameAPI::Resources CommanderLevelUpLogic::getLevelsUpgradeCost(uint32_t from, uint32_t to) {
    gameAPI::Resources cost;
    const unsigned entries = upgradeInfo().getNumElems();
    if (entries == 0)
        return cost;
    const uint64_t last = std::min<uint64_t>(to, entries - 1);
    for (uint64_t level = uint64_t{from} + 1; level <= last; ++level)
        cost.addResources(getLevelUpgradeCost(static_cast<uint32_t>(level)));
    return cost;
}

gameAPI::Resources CommanderLevelUpLogic::getLevelUpPrice(uint32_t uid, uint32_t levelsCount) const {
    const std::shared_ptr<Commander> commander = PlayerProfile::getCommander(uid, true);
    if (!commander)
        return {};
    const uint64_t target = uint64_t{commander->getLevel()} + levelsCount;
    return getLevelsUpgradeCost(commander->getLevel(),
                                static_cast<uint32_t>(std::min<uint64_t>(target, UINT32_MAX)));
}

CommanderLevelUpLogic::ResultCode CommanderLevelUpLogic::checkLevelUp(uint32_t uid,
                                                                      uint32_t levelsCount) const {
    const std::shared_ptr<Commander> commander = PlayerProfile::getCommander(uid, true);
    if (!commander)
        return ResultCode::CommanderNotFound;
    const uint64_t target = uint64_t{commander->getLevel()} + levelsCount;
    if (target > Commander::cfg_MaxLevel(commander->getTier()))
        return ResultCode::MaxLevelReached;
    uint32_t academyLevel = 0;
    if (!configs::getAcademyLevel(academyLevel))
        return ResultCode::Ok;
    if (academyLevel == 0 ||
        target > war_base::api::MilitaryAcademyBuilding::getCommanderMaxLevel(academyLevel))
        return ResultCode::AcademyLevelTooLow;
    return ResultCode::Ok;
}

CommanderLevelUpLogic::ResultCode CommanderLevelUpLogic::canLevelUp(uint32_t uid,
                                                                    uint32_t levelsCount) const {
    const ResultCode check = checkLevelUp(uid, levelsCount);
    if (check != ResultCode::Ok)
        return check;
    return covered(getLevelUpPrice(uid, levelsCount)) ? ResultCode::Ok : ResultCode::NotEnoughResources;
}

uint32_t CommanderLevelUpLogic::getAffordableLevelsCount(uint32_t uid) const {
    const std::shared_ptr<Commander> commander = PlayerProfile::getCommander(uid, true);
    if (!commander || commander->isLocked())
        return 0;
    uint32_t academyLevel = 0;
    uint32_t limit = configs::getAcademyLevel(academyLevel)
                         ? war_base::api::MilitaryAcademyBuilding::getCommanderMaxLevel(academyLevel)
                         : 0;
    limit = std::min(limit, Commander::cfg_MaxLevel(commander->getTier()));
    const uint32_t level = commander->getLevel();
    if (limit <= level)
        return 0;
    // A level without a price can never be bought, so the walk never passes
    // the last "upgrade_info" entry.
    gameAPI::Resources price;
    for (uint32_t count = 0; count < limit - level; ++count) {
        const gameAPI::Resources step = getLevelUpgradeCost(level + 1 + count);
        if (step.isEmpty())
            return count;
        price.addResources(step);
        if (!covered(price))
            return count;
    }
    return limit - level;
}

bool CommanderLevelUpLogic::levelUp(uint32_t uid, uint32_t levelsCount) {
    if (!VANTOR_CHECK(canLevelUp(uid, levelsCount) == ResultCode::Ok))
        return false;
    const std::shared_ptr<Commander> commander = PlayerProfile::getCommander(uid, true);
    PlayerProfile::get().spendResources(getLevelUpPrice(uid, levelsCount), "CommanderLevelUp");
    commander->setLevel(commander->getLevel() + levelsCount);
    protocol::action_upgradeCommander(uid, levelsCount);
    event::send<game_event::Id::CommanderLevelUp>(uid);
    units_logic::api::markUnitsChanged();
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UpgradeCommanderLevel, levelsCount, 0);
    if (shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get())
        offers->checkProgress(shop::api::ShopProgressOffersLogic::ShopType::Unit);
    return true;
}

} // namespace commanders_logic::api
