// The supply (feature type 15): a chain of free rewards from the owner state,
// each collectible from its server time; collecting one applies it, starts
// the next one's cooldown, announces event 209 and records the owner action.
// Main thread only; the game context owns the feature.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>
#include <vector>

namespace supply::api {

class Supply : public gameAPI::Feature {
public:
    static constexpr Type kFeatureType = Type::Supply;
    static constexpr unsigned short kChangedEvent = 209;
    // The shortest wait between two rewards, in seconds.
    static constexpr uint32_t kMinCooldown = 60;

    struct Item {
        gameAPI::Reward reward;
        // Server seconds from which the reward may be collected.
        int64_t collectAt = 0;
        uint32_t cooldown = kMinCooldown;
    };

    // The context's feature; null without it.
    static Supply* get();
    // Has the context make this feature for type 15 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }

    bool hasUncollectedRewards() const { return getCurrentRewardIndex() >= 0; }
    // The first reward not collected; -1 when all are.
    int getCurrentRewardIndex() const;
    // An index outside the items is reported and gives an empty reward.
    gameAPI::Reward getReward(int index) const;
    // Seconds until the item may be collected, 0 once it may; a bad index is
    // reported and gives 0.
    uint32_t getSecondsToReward(int index) const;
    bool canCollectCurrentReward() const;
    // Applies the current reward, starts the next one's cooldown, sends 209
    // and records the action; false, nothing changed, when none is
    // collectible.
    bool collectCurrentReward();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    bool _isValidIndex(int index) const;
    // A timer only while the current reward still waits for its time.
    void _createTimer();

    std::vector<Item> mItems;
};

} // namespace supply::api
