// The least of the activity reward that the HUD reads: whether it runs, its
// timed items with two rewards each, and their countdowns; it announces its
// changes with engine event 210. Main thread only; the module owns it.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <vector>

namespace activity_reward::api {

class ActivityReward {
public:
    static constexpr unsigned short kChangedEvent = 210;

    struct Item {
        gameAPI::Reward rewards[2];
        uint32_t secondsLeft = 0;
        bool collected = false;
    };

    // The activity reward feature; null without it.
    static ActivityReward* get();

    // Its end time has not passed.
    bool isActive() const { return mSecondsLeft > 0; }
    uint32_t getSecondsLeft() const { return mSecondsLeft; }
    // The first item not yet collected; -1 when every one is.
    int getCurrentIndex() const;
    uint32_t getItemsCount() const { return static_cast<uint32_t>(mItems.size()); }
    // Out of range gives an empty reward.
    gameAPI::Reward getItemReward(uint32_t index, uint32_t which) const;
    uint32_t getItemSecondsLeft(uint32_t index) const;
    bool canCollect(uint32_t index) const;

    void setItems(std::vector<Item> items) { mItems = std::move(items); }
    void setSecondsLeft(uint32_t seconds) { mSecondsLeft = seconds; }

    struct testing {
        static ActivityReward* create();
        static void remove();
    };

private:
    std::vector<Item> mItems;
    uint32_t mSecondsLeft = 0;
};

} // namespace activity_reward::api
