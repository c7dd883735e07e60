#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"

#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"

namespace rewards_logic::api {
namespace rewards_logic_standin {
RewardsLogic* gInstalled = nullptr;
} // namespace rewards_logic_standin

RewardsLogic* RewardsLogic::get() {
    return rewards_logic_standin::gInstalled;
}

void RewardsLogic::install(RewardsLogic* logic) {
    rewards_logic_standin::gInstalled = logic;
    if (!logic) {
        gameAPI::Reward::setCollector(nullptr);
        gameAPI::Reward::setActivityPointsHook(nullptr);
        return;
    }
    gameAPI::Reward::setCollector([logic](const gameAPI::Reward& reward) { logic->applyReward(reward); });
    gameAPI::Reward::setActivityPointsHook(
        [logic](gameAPI::Reward& reward, gameAPI::RewardedActivityType kind) {
            logic->addActivityPoints(reward, kind);
        });
}

bool RewardsLogic::applyReward(const gameAPI::Reward& reward) {
    if (reward.isCollected())
        return TOLMAR_SOFT_ASSERT(!"Attempt to apply collected reward!");
    gameAPI::Reward applied;
    for (const gameAPI::RewardItem& rewardItem : reward.getItems()) {
        if (!VANTOR_CHECK(!rewardItem.getPossibleRange().isValid()))
            continue;
        if (rewardItem.getType() == gameAPI::RewardItem::Type::Resource &&
            isResourceSkipped(rewardItem.getResource().type))
            continue;
        applied.addItem(rewardItem, false);
    }
    mApplied.push_back(applied);
    return true;
}

bool RewardsLogic::addActivityPoints(gameAPI::Reward& reward, gameAPI::RewardedActivityType kind) {
    if (!VANTOR_CHECK_ENUM(gameAPI::RewardedActivityType, kind, gameAPI::RewardedActivityType::Num))
        return false;
    const uint64_t points = mPoints[static_cast<size_t>(kind)];
    if (points == 0)
        return false;
    return reward.addItem(gameAPI::RewardItem(gameAPI::resource::Type::ActivityEventPoints, points), true);
}

void RewardsLogic::setActivityPoints(gameAPI::RewardedActivityType kind, uint64_t points) {
    if (VANTOR_CHECK_ENUM(gameAPI::RewardedActivityType, kind, gameAPI::RewardedActivityType::Num))
        mPoints[static_cast<size_t>(kind)] = points;
}

bool RewardsLogic::isResourceSkipped(gameAPI::resource::Type kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < mSkipped.size() && mSkipped[index];
}

void RewardsLogic::setResourceSkipped(gameAPI::resource::Type kind, bool skipped) {
    if (VANTOR_CHECK_ENUM(gameAPI::resource::Type, kind, gameAPI::resource::Type::Num))
        mSkipped[static_cast<size_t>(kind)] = skipped;
}

} // namespace rewards_logic::api
