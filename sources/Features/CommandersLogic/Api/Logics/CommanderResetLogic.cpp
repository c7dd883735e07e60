#include "sources/Features/CommandersLogic/Api/Logics/CommanderResetLogic.h"

#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/CommandersLogic/Api/Logics/CommanderLevelUpLogic.h"
#include "sources/Features/CommandersLogic/Api/commanders_configs.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <utility>

namespace commanders_logic::api {
namespace {

gameAPI::Reward resourceReward(const gameAPI::Resources& resources) {
    gameAPI::Reward reward;
    for (const gameAPI::ResourceInfo& entry : resources.entries())
        reward.addItem(gameAPI::RewardItem(entry), true);
    return reward;
}

} // namespace

gameAPI::Reward CommanderResetLogic::msPendingRefund;

gameAPI::Resources CommanderResetLogic::getResetCost() const {
    const int64_t gold = configs::remoteConfig(configs::kCommandersConfig).getElem("reset_cost").getInt64(0);
    return gameAPI::Resources{
        {gameAPI::resource::Type::Gold, static_cast<uint64_t>(std::max<int64_t>(gold, 0))}};
}

gameAPI::Reward CommanderResetLogic::getLevelsRefund(uint32_t level) const {
    return resourceReward(CommanderLevelUpLogic::getLevelsUpgradeCost(1, level));
}

gameAPI::Reward CommanderResetLogic::getResetRefund(uint32_t uid) const {
    const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, true);
    return commander ? getLevelsRefund(commander->getLevel()) : gameAPI::Reward();
}

bool CommanderResetLogic::canReset(uint32_t uid) const {
    const std::shared_ptr<gameAPI::Commander> commander = PlayerProfile::getCommander(uid, true);
    return commander && !commander->isLocked() && commander->getLevel() != 1 &&
           PlayerProfile::getResources().hasEnough(getResetCost(), false);
}

void CommanderResetLogic::reset(uint32_t uid) {
    if (!VANTOR_CHECK(canReset(uid)))
        return;
    refundLevels(uid);
    PlayerProfile::get().spendResources(getResetCost(), "CommanderReset");
    PlayerProfile::getCommander(uid, true)->setLevel(1);
    event::send<game_event::Id::CommanderReset>(uid);
    units_logic::api::markUnitsChanged();
    protocol::action_resetCommander(uid);
}

void CommanderResetLogic::refundLevels(uint32_t uid) {
    const gameAPI::Reward refund = getResetRefund(uid);
    // A commander at level 1 has nothing to pay back.
    if (refund.isEmpty())
        return;
    msPendingRefund.addReward(refund, true);
    gameAPI::Reward paid = resourceReward(refund.getResources());
    paid.collect();
}

gameAPI::Reward CommanderResetLogic::takeRefundReward() {
    return std::exchange(msPendingRefund, gameAPI::Reward());
}

void CommanderResetLogic::testing::reset() {
    msPendingRefund = gameAPI::Reward();
}

} // namespace commanders_logic::api
