// The least of the supply that the HUD reads: whether a supply reward is left,
// the current item with its reward and countdown, and its collection (which
// announces engine event 209). Main thread only; the module owns the supply.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <vector>

namespace supply::api {

class Supply {
public:
    static constexpr unsigned short kChangedEvent = 209;

    // The supply feature; null without it.
    static Supply* get();

    bool hasUncollectedRewards() const { return mCurrentIndex < mRewards.size(); }
    uint32_t getCurrentIndex() const { return mCurrentIndex; }
    // An index past the items gives an empty reward.
    gameAPI::Reward getItemReward(uint32_t index) const;
    uint32_t getSecondsToCollect() const { return mSecondsToCollect; }
    bool canCollectCurrentReward() const { return hasUncollectedRewards() && mSecondsToCollect == 0; }
    // Only a collectable item (else the check fails): moves to the next one
    // and sends event 209.
    void collect();

    void setRewards(std::vector<gameAPI::Reward> rewards) { mRewards = std::move(rewards); }
    void setSecondsToCollect(uint32_t seconds) { mSecondsToCollect = seconds; }

    struct testing {
        // Makes the supply (reset) or removes it.
        static Supply* create();
        static void remove();
    };

private:
    std::vector<gameAPI::Reward> mRewards;
    uint32_t mCurrentIndex = 0;
    uint32_t mSecondsToCollect = 0;
};

} // namespace supply::api
