// The player's level: loaded from the owner enter, raised by the experience
// resource against the "player_levels" table, granting the level reward for
// every level gained and sending the level-up event, quest event and
// analytics milestones. Main thread only; the profile owns it, and the reward
// it answers is a copy.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/CommonApi/Rewards/Reward.h"

#include <cstdint>

namespace proto_vantor {
class PlayerLevel;
} // namespace proto_vantor

class PlayerProfile;

class PlayerLevel : public event::SmartListener {
public:
    static constexpr unsigned kLevelsConfig = 38;
    // Table entries outside 1..kMaxRequiredExp read as kFallbackRequiredExp.
    static constexpr uint64_t kMaxRequiredExp = 100000000;
    static constexpr uint64_t kFallbackRequiredExp = 99999999;

    // Follows the profile's experience from now on.
    explicit PlayerLevel(PlayerProfile& profile);
    ~PlayerLevel() override;

    // Always true.
    bool load(const proto_vantor::PlayerLevel& message);

    uint32_t getLevel() const { return mLevel; }
    uint32_t getMaxLevel() const;
    // The experience needed to rise to `level` from the level below it.
    uint64_t getRequiredExp(uint32_t level) const;
    uint64_t getRequiredExpForNextLevel() const;
    uint64_t getExp() const;
    // 100 at the highest level.
    uint32_t getProgressPercent() const;
    gameAPI::Reward getLevelReward() const;

private:
    void _onResourceChanged(int type);
    void _levelUp();

    PlayerProfile& mProfile;
    uint32_t mLevel = 1;
    uint64_t mRequiredExp = 0;
};
