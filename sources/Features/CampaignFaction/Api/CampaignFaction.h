// The least of the faction campaign (feature type 32) that the game-mode
// chooser reads: each faction's missions logic with its end time. Main thread
// only; the module owns the feature, get() answers null without it.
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

    struct testing {
        static CampaignFaction* create();
        static void remove();
    };

private:
    std::array<CampaignFactionMissions, kFactions> mMissions;
};

} // namespace campaign_faction::api
