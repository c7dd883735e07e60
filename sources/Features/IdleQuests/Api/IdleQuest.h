// One idle quest of the server's cycle: what units it takes (count, factions,
// tier), how long they are away, its reward, VIP reward and points. Main
// thread only; the idle quests feature owns its quests, a quest owns its
// rewards.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>
#include <vector>

namespace proto_vantor {
class IdleQuest;
} // namespace proto_vantor

namespace idle_quests::api {

class IdleQuest {
public:
    static constexpr uint32_t UID_MIN = gameAPI::Unit::UID_MIN;
    static constexpr uint32_t UID_MAX = gameAPI::Unit::UID_MAX;

    // No tier (Num), every count 0.
    IdleQuest();
    ~IdleQuest();

    // False at the first value out of range, after a report; the fields set
    // before it stay.
    bool load(const proto_vantor::IdleQuest& message);
    // As many units as the quest takes; enough of those in the inventory
    // reach the tier, and each required faction has a unit of its own. A
    // uid the inventory lacks counts nothing.
    bool validateUnits(const std::vector<uint32_t>& unitUids) const;
    // Sends the units away from now for the duration; false, after a
    // report, when started already or the party does not validate.
    bool start(const std::vector<uint32_t>& units);
    // Pays the reward of a completed quest; the VIP reward is paid too with
    // `vipToPlayer`, else only marked collected (the safe took it). False,
    // after a report, before completion or once collected.
    bool collect(bool vipToPlayer);

    // The reward's VIP part at the player's VIP level, at least the level at
    // which the ability starts; once settled, what was settled.
    gameAPI::Reward getVipReward(bool preview) const;

    bool isCompleted() const;
    // Seconds until the finish time; 0 once completed or when not started.
    uint32_t getSecondsLeft() const;

    uint32_t getUID() const { return mUID; }
    bool isActive() const { return mIsActive; }
    // Offers the quest to the player.
    void activate() { mIsActive = true; }
    bool isStarted() const { return mIsStarted; }
    uint32_t getDuration() const { return mDuration; }
    int64_t getFinishTime() const { return mFinishTime; }
    const gameAPI::Reward& getReward() const { return mReward; }
    const std::vector<uint32_t>& getUnitUids() const { return mUnitUids; }
    uint32_t getPoints() const { return mPoints; }
    const std::vector<gameAPI::Unit::Faction>& getRequiredFactions() const { return mRequiredFactions; }
    gameAPI::Unit::Tier getRequiredTier() const { return mRequiredTier; }
    uint32_t getNumRequiredUnitsWithTier() const { return mNumRequiredUnitsWithTier; }
    uint32_t getNumRequiredUnitsTotal() const { return mNumRequiredUnitsTotal; }
    const String& getTitle() const { return mTitle; }

private:
    uint32_t mUID = 0;
    bool mIsActive = false;
    bool mIsStarted = false;
    uint32_t mDuration = 0;
    int64_t mFinishTime = 0;
    gameAPI::Reward mReward;
    gameAPI::Reward mVipReward;
    std::vector<uint32_t> mUnitUids;
    uint32_t mPoints = 0;
    std::vector<gameAPI::Unit::Faction> mRequiredFactions;
    gameAPI::Unit::Tier mRequiredTier = gameAPI::Unit::Tier::Num;
    uint32_t mNumRequiredUnitsWithTier = 0;
    uint32_t mNumRequiredUnitsTotal = 0;
    String mTitle;
};

} // namespace idle_quests::api
