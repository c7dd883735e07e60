// Fast rewards: hours of the base's production given at once, a limited
// number per period, the first ones free, the period restarting on the
// server's schedule. Main thread only; the war base owns the logic.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>

namespace proto_vantor {
class DailyCounter;
} // namespace proto_vantor

namespace war_base::api {

class WarBase;

class FastRewardsLogic {
public:
    // The logic of the current war base; null without one.
    static FastRewardsLogic* get();

    explicit FastRewardsLogic(WarBase* owner) : mOwner(owner) {}

    // False without a counter and for a count above the maximum (then no
    // reset timer runs).
    bool load(const proto_vantor::DailyCounter* counter);
    bool hasClaimsLeft() const { return mCurrentUseCount < cfg_maxNumUseCounts(); }
    uint32_t getAvailableCount() const;
    bool isNextFree() const { return mCurrentUseCount < mFreeUses; }
    gameAPI::Resources getNextPrice() const { return cfg_getCost(mCurrentUseCount + 1); }
    uint32_t getSecondsToReset() const;
    uint32_t getCurrentUseCount() const { return mCurrentUseCount; }
    int64_t getResetTime() const { return mResetTime; }
    // False also when the reward would be empty: nothing is charged for it.
    bool canCollectReward() const;
    bool collectReward();
    gameAPI::Reward getReward() const;

    // "fast_reward.costs" entries - 1 plus the VIP ability "fast_reward".
    static uint32_t cfg_maxNumUseCounts();
    static gameAPI::Resources cfg_getCost(uint32_t use);
    // Seconds within an hour to thirty days, else 0 after a report.
    static uint32_t getDuration();

private:
    void _createTimerForUpdate();
    void _onReset();

    WarBase* mOwner;
    uint32_t mCurrentUseCount = 0;
    uint32_t mFreeUses = 0;
    int64_t mResetTime = 0;
    Timer::Owner mResetTimer;
};

} // namespace war_base::api
