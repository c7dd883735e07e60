// The VIP feature (type 17): the level follows the player's VIP points, the
// first real-money purchase adds points once, each level's one-time reward
// is collected here, and abilities add bonus parts to other rewards. Main
// thread only; the game context owns the feature.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>
#include <vector>

namespace vip::api {

class Vip : public VipFacts, public event::SmartListener {
public:
    // The context's feature; null while the slot holds another occupant.
    static Vip* get();
    // Has the context make this feature for type 17 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Vip();

    // A level's "common_contract" or "super_contract" reward, the last
    // entry past the end; empty when unset.
    static gameAPI::Reward getCommonContractReward(uint32_t level);
    static gameAPI::Reward getSuperContractReward(uint32_t level);

    // The reward of reaching `level` (from 1); a shared empty one after a
    // report for a level out of range.
    const gameAPI::Reward& getLevelReward(uint32_t level) const;
    // The reward has items and was collected.
    bool isLevelRewardCollected(uint32_t level) const;
    // Not collected and reached; false after a report out of range.
    bool canCollectLevelReward(uint32_t level) const;
    // Grants the level's reward and records the owner action; false, with
    // nothing recorded, when it was out of range or already collected.
    bool collectLevelReward(uint32_t level);

    // The part of `base` an ability adds: group A (0..3, 18, 19) at the
    // player's level, or with `preview` at least the ability's first level;
    // group B (12..14, 17) always at least its first level; empty for every
    // other ability. With `resolvePerMinute` the base's per-minute
    // resources become amounts first (the base changes).
    gameAPI::Reward getBonusReward(gameAPI::Reward& base, LevelAbility ability, bool preview,
                                   bool resolvePerMinute) const;

    struct testing {
        // The getBonusReward calls on any VIP feature since the start.
        static uint64_t getBonusRewardCalls();
    };

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    static uint64_t _points();
    bool _checkLevelRewardIndex(uint32_t level) const;
    void _onFirstPurchase();

    // Element k is the reward of reaching level k + 1.
    std::vector<gameAPI::Reward> mLevelRewards;
};

} // namespace vip::api
