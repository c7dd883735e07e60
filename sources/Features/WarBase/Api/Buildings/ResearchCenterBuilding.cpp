#include "sources/Features/WarBase/Api/Buildings/ResearchCenterBuilding.h"

#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/WarBase/Api/war_base_protocol.h"
#include "sources/Profile/PlayerProfile.h"

namespace war_base::api {
namespace {

using Info = gameAPI::ParameterResearch::Info;
using gameAPI::Unit;

uint32_t levelOf(const Info& key) {
    return PlayerProfile::getParameterResearches().get(key).getLevel();
}

// The researches the badge looks at, in its order.
constexpr Unit::Attribute kBadgeAttributes[] = {Unit::Attribute(0), Unit::Attribute(1), Unit::Attribute(8),
                                                Unit::Attribute(7), Unit::Attribute(3)};
constexpr Unit::Attribute kDps = Unit::Attribute(1);
constexpr Unit::Attribute kDpsSecondary = Unit::Attribute(2);

} // namespace

ResearchCenterBuilding::ResearchCode ResearchCenterBuilding::canUpgradeResearch(const Info& key,
                                                                                unsigned int minLevel) const {
    const uint32_t level = levelOf(key);
    if (level < minLevel)
        return ResearchBelowMinLevel;
    if (level >= gameAPI::ParameterResearch::cfg_getMaxLevel(key))
        return ResearchMaxLevel;
    if (!gameAPI::ParameterResearch::cfg_getLevel(key, level + 1).isValid())
        return ResearchNoConfig;
    if (getLevel() < gameAPI::ParameterResearch::cfg_getRequiredResearchCenterLevel(key, level + 1))
        return ResearchLowCenterLevel;
    if (!PlayerProfile::getResources().hasEnough(getUpgradeResearchPrice(key), false))
        return ResearchNotEnoughResources;
    return ResearchOk;
}

gameAPI::Resources ResearchCenterBuilding::getUpgradeResearchPrice(const Info& key) const {
    return gameAPI::ParameterResearch::cfg_getPrice(key, levelOf(key) + 1, false);
}

bool ResearchCenterBuilding::upgradeResearch(const Info& key) {
    const gameAPI::Resources price = getUpgradeResearchPrice(key);
    if (price.isEmpty() || canUpgradeResearch(key, 0) != ResearchOk)
        return false;
    PlayerProfile::get().spendResources(price, "ParameterResearch");
    gameAPI::ParameterResearches& researches = PlayerProfile::getParameterResearches();
    const gameAPI::ParameterResearch* raised = researches.levelUp(key);
    if (key.attribute == kDps)
        researches.levelUp({kDpsSecondary, key.type, key.faction});
    protocol::ResourceAmounts spent;
    for (size_t index = 0; index < price.size(); ++index) {
        const gameAPI::ResourceInfo entry = price.at(static_cast<int>(index));
        spent.emplace_back(entry.type, entry.amount);
    }
    protocol::action_upgradeParameterResearch({key.attribute, key.type, key.faction}, spent);
    event::send<game_event::Id::ParameterResearchRaised>(raised);
    const uint32_t newLevel = levelOf(key);
    if (newLevel >= 1 && newLevel <= 10)
        gameAPI::QuestEvent::notify(static_cast<gameAPI::QuestEvent::Type>(126 + newLevel),
                                    researches.getCountAtLevel(newLevel), 0);
    return true;
}

bool ResearchCenterBuilding::hasAvailableResearch() const {
    const gameAPI::ParameterResearches& researches = PlayerProfile::getParameterResearches();
    for (int faction = 0; faction < 4; ++faction) {
        const uint32_t threshold = researches.getMinLevel(static_cast<Unit::Faction>(faction));
        for (int type = 0; type < 3; ++type)
            for (Unit::Attribute attribute : kBadgeAttributes)
                if (canUpgradeResearch(
                        {attribute, static_cast<Unit::Type>(type), static_cast<Unit::Faction>(faction)},
                        threshold) == ResearchOk)
                    return true;
    }
    return false;
}

} // namespace war_base::api
