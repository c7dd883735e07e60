// The war base's rows: its fast rewards, supply and activity reward, the
// builders' and no-ads offers and the researches.
#include "sources/Features/NotificationsLogic/Api/possibility_rows.h"

#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"
#include "sources/Features/Supply/Api/Supply.h"
#include "sources/Features/WarBase/Api/Logics/BuildersLogic.h"
#include "sources/Features/WarBase/Api/Logics/DisableAdsLogic.h"
#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <cstdint>

namespace notifications_logic::api::possibility_rows {
namespace {

// The researches' key parts that mean "all" to the research query, and the
// config of the researches: without it there is no research to be new.
constexpr uint32_t kAnyResearchKey = 6328;
constexpr int kResearchesConfig = 64;

bool fastRewardLeft(uint32_t) {
    const war_base::api::FastRewardsLogic* logic = war_base::api::FastRewardsLogic::get();
    return logic && logic->hasClaimsLeft();
}

bool supplyReady(uint32_t) {
    const supply::api::Supply* supply = supply::api::Supply::get();
    return supply && supply->canCollectCurrentReward();
}

bool activityRewardReady(uint32_t) {
    const supply::api::Supply* supply = supply::api::Supply::get();
    if (supply && supply->hasUncollectedRewards())
        return false;
    const activity_reward::api::ActivityReward* reward = activity_reward::api::ActivityReward::get();
    if (!reward)
        return false;
    const int current = reward->getCurrentItemIndex();
    return current >= 0 && reward->canCollectReward(current, false);
}

bool additionalBuilderOfferNew(uint32_t) {
    const war_base::api::BuildersLogic* builders = war_base::api::BuildersLogic::get();
    return builders && builders->getState() == war_base::api::BuildersLogic::Offered && !builders->isSeen();
}

bool additionalBuilderCollectable(uint32_t) {
    const war_base::api::BuildersLogic* builders = war_base::api::BuildersLogic::get();
    return builders && builders->getState() == war_base::api::BuildersLogic::Collectable;
}

bool disableAdsOffer(uint32_t) {
    const war_base::api::DisableAdsLogic* ads = war_base::api::getDisableAdsLogic();
    return ads && !ads->isSeen() && ads->isOfferActive();
}

bool researchNew(uint32_t key) {
    if (!PlayerProfile::getInstance() || !hasConfig(kResearchesConfig))
        return false;
    const possibility_checker::ResearchKey parts = possibility_checker::splitResearchKey(key);
    return PlayerProfile::getParameterResearches().hasNewAvailableLevels(
        static_cast<gameAPI::Unit::Faction>(parts.category),
        static_cast<gameAPI::Unit::Attribute>(parts.item), static_cast<gameAPI::Unit::Type>(parts.group));
}

bool researchNewAny(uint32_t) {
    return researchNew(kAnyResearchKey);
}

} // namespace

void setWarBaseRows(Table& rows) {
    rows[FastReward] = &fastRewardLeft;
    rows[SupplyReady] = &supplyReady;
    rows[ActivityRewardReady] = &activityRewardReady;
    rows[AdditionalBuilderOfferNew] = &additionalBuilderOfferNew;
    rows[AdditionalBuilderState2] = &additionalBuilderCollectable;
    rows[DisableAdsOffer] = &disableAdsOffer;
    rows[ResearchNewAny] = &researchNewAny;
    rows[ResearchNew] = &researchNew;
}

} // namespace notifications_logic::api::possibility_rows
