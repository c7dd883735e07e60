#include "sources/Features/WarBase/Api/Logics/FastRewardsLogic.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/RewardItem.h"
#include "sources/CommonApi/model_check.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/counters.pb.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/Api/war_base_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/VantorTimer.h"
#include "sources/Tools/api_tools.h"
#include "sources/Tools/time_tools.h"

#include <algorithm>

namespace war_base::api {
namespace {

// The remote config "game".
constexpr int kGameConfig = 28;
constexpr uint32_t HOUR_SECONDS = 3600;
constexpr uint32_t MONTH_SECONDS = 30 * 24 * 3600;
constexpr uint64_t kMaxCostAmount = 10000000;

plist::Elem fastRewardConfig(const char* path) {
    return plist::Elem(config::getNum() > kGameConfig ? config::get(kGameConfig) : nullptr)
        .getElemByPath(path);
}

uint32_t durationSeconds() {
    return tools::parseTimeIntervalSec(fastRewardConfig("fast_reward.duration").getString(""));
}

bool isFreeEntry(const plist::Elem& entry) {
    for (unsigned index = 0; index < entry.getNumElems(); ++index)
        if (entry.getElemAt(index).getInt64(0) != 0)
            return false;
    return true;
}

uint32_t freeUses() {
    const plist::Elem elem = fastRewardConfig("fast_reward.costs");
    if (!VANTOR_CHECK(elem.getNumElems() > 0))
        return 0;
    uint32_t free = 0;
    for (unsigned index = 1; index < elem.getNumElems(); ++index)
        if (isFreeEntry(elem.getElemAt(index)))
            ++free;
    return free;
}

} // namespace

FastRewardsLogic* FastRewardsLogic::get() {
    const WarBase* base = WarBase::get();
    return base ? base->getFastRewardsLogic() : nullptr;
}

uint32_t FastRewardsLogic::cfg_maxNumUseCounts() {
    const plist::Elem elem = fastRewardConfig("fast_reward.costs");
    if (!VANTOR_CHECK(elem.getNumElems() > 1u))
        return 0;
    uint32_t count = elem.getNumElems() - 1;
    if (const vip::api::VipFacts* vip = vip::api::VipFacts::get())
        vip->applyAbility(vip::api::VipFacts::LevelAbility::FastReward, count);
    return count;
}

gameAPI::Resources FastRewardsLogic::cfg_getCost(uint32_t use) {
    const plist::Elem costs = fastRewardConfig("fast_reward.costs");
    const unsigned count = costs.getNumElems();
    const plist::Elem elem = costs.getElemAt(count == 0 ? 0 : std::min<unsigned>(use, count - 1));
    if (!VANTOR_CHECK(elem.isValid()))
        return {};
    gameAPI::Resources cost;
    for (unsigned index = 0; index < elem.getNumElems(); ++index) {
        const plist::Elem entry = elem.getElemAt(index);
        const auto amount = static_cast<uint64_t>(std::max<int64_t>(0, entry.getInt64(0)));
        if (!VANTOR_CHECK_NOT_ABOVE(amount, kMaxCostAmount))
            break;
        cost.addResource({gameAPI::resource::typeFromString(entry.getName()), amount});
    }
    return cost;
}

uint32_t FastRewardsLogic::getDuration() {
    if (!VANTOR_CHECK(fastRewardConfig("fast_reward.duration").isValid()))
        return 0;
    const uint32_t seconds = durationSeconds();
    if (!VANTOR_CHECK_NOT_BELOW(seconds, HOUR_SECONDS) || !VANTOR_CHECK_NOT_ABOVE(seconds, MONTH_SECONDS))
        return 0;
    return seconds;
}

bool FastRewardsLogic::load(const proto_vantor::DailyCounter* counter) {
    mResetTimer.reset();
    if (!counter)
        return false;
    mCurrentUseCount = counter->count();
    mResetTime = counter->update_at();
    mFreeUses = freeUses();
    if (!VANTOR_CHECK_NOT_ABOVE(mCurrentUseCount, cfg_maxNumUseCounts()))
        return false;
    _createTimerForUpdate();
    return true;
}

uint32_t FastRewardsLogic::getAvailableCount() const {
    const uint32_t maximum = cfg_maxNumUseCounts();
    return mCurrentUseCount < maximum ? maximum - mCurrentUseCount : 0;
}

uint32_t FastRewardsLogic::getSecondsToReset() const {
    return api_tools::getSecondsUntil(mResetTime);
}

bool FastRewardsLogic::canCollectReward() const {
    if (!hasClaimsLeft())
        return false;
    // An empty reward is never offered, so nothing is charged for it.
    if (getReward().getItems().empty())
        return false;
    return isNextFree() || PlayerProfile::getResources().hasEnough(getNextPrice(), false);
}

bool FastRewardsLogic::collectReward() {
    if (!VANTOR_CHECK(canCollectReward()))
        return false;
    if (!isNextFree())
        PlayerProfile::get().spendResources(getNextPrice(), "FastReward");
    gameAPI::Reward reward = getReward();
    reward.collect();
    ++mCurrentUseCount;
    protocol::action_claimFastReward(mCurrentUseCount);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CollectFastRewards, 1, 0);
    return true;
}

gameAPI::Reward FastRewardsLogic::getReward() const {
    gameAPI::Reward reward;
    const auto hours = static_cast<uint32_t>(static_cast<float>(getDuration()) / 3600.0f);
    if (!VANTOR_CHECK_NOT_BELOW(hours, 1u) || !VANTOR_CHECK_NOT_ABOVE(hours, 30u * 24u))
        return reward;
    for (int kind = 0; kind < static_cast<int>(gameAPI::resource::Type::Num); ++kind) {
        const auto type = static_cast<gameAPI::resource::Type>(kind);
        if (type == gameAPI::resource::Type::PlayerExp)
            continue;
        const uint64_t perHour = mOwner->getNominalProductionPerHour(type);
        const uint64_t capacity = mOwner->getStorageCapacity(type);
        if (perHour == 0 || capacity == 0)
            continue;
        const uint64_t amount = perHour > capacity / hours ? capacity : std::min(perHour * hours, capacity);
        reward.addItem(gameAPI::RewardItem(type, amount), false);
    }
    if (rewards_logic::api::RewardsLogic* rewards = rewards_logic::api::RewardsLogic::get())
        rewards->addActivityPoints(reward, gameAPI::RewardedActivityType(5));
    return reward;
}

void FastRewardsLogic::_createTimerForUpdate() {
    mResetTimer = VantorTimer::create([this] { _onReset(); }, false, "fast_rewards_reset",
                                      static_cast<float>(getSecondsToReset()));
}

void FastRewardsLogic::_onReset() {
    const uint32_t duration = durationSeconds();
    if (!VANTOR_CHECK(duration > 0))
        return;
    mCurrentUseCount = 0;
    mResetTime = api_tools::getServerTime() + duration;
    _createTimerForUpdate();
}

} // namespace war_base::api
