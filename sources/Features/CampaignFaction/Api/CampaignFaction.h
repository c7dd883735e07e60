// The least of the faction campaign (feature type 32) that the game-mode
// chooser, the VYX battles and the units inventory use: each faction's
// missions logic with its end time, the faction being fought with its current
// mission, and the mission whose attack is armed. Main
// thread only; the module owns the feature, get() answers null without it.
#pragma once

#include <array>
#include <cstdint>

namespace campaign_faction::api {

// One faction's missions of the faction campaign.
class CampaignFactionMissions {
public:
    // Server seconds ("faction_end_timestamp").
    int64_t getEndTimestamp() const { return mEndTimestamp; }
    void setEndTimestamp(int64_t timestamp) { mEndTimestamp = timestamp; }

private:
    int64_t mEndTimestamp = 0;
};

class CampaignFaction {
public:
    static constexpr int kFactions = 4;

    static CampaignFaction* get();

    // The missions of faction index 0..3; another index is reported and
    // gives index 0.
    CampaignFactionMissions* getMissionsLogic(int index);

    // The faction being fought and its current mission, counted from 1.
    uint32_t getCurrentFaction() const { return mCurrentFaction; }
    uint32_t getCurrentMission() const { return mCurrentMission; }
    void setCurrent(uint32_t faction, uint32_t mission) {
        mCurrentFaction = faction;
        mCurrentMission = mission;
    }

    // Arms the attack on `mission` again, for the next attack request.
    void setPendingAttack(int32_t mission) { mPendingAttack = mission; }
    int32_t getPendingAttack() const { return mPendingAttack; }

    struct testing {
        static CampaignFaction* create();
        static void remove();
    };

private:
    std::array<CampaignFactionMissions, kFactions> mMissions;
    uint32_t mCurrentFaction = 0;
    uint32_t mCurrentMission = 0;
    int32_t mPendingAttack = 0;
};

} // namespace campaign_faction::api
