// One faction's chain of the faction campaign: its level (the mission to
// attack next), the missions the server sent around it, its daily period,
// formation, reinforcements and whether it may win a battle this period.
// Main thread only; the faction campaign feature owns one per playable
// faction, the missions and reinforcements live in it.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionReinforcements.h"

#include <cstdint>
#include <string>
#include <vector>

namespace proto_vantor::faction_campaign {
class FactionProgress;
} // namespace proto_vantor::faction_campaign
namespace proto_vantor::second_campaign {
class Mission;
} // namespace proto_vantor::second_campaign

namespace campaign_faction::api {

class CampaignFaction;

class CampaignFactionMissions {
public:
    struct MissionInfo {
        gameAPI::Squad squad;
        uint32_t power = 0;
        // Counted from 1.
        uint32_t number = 0;
        gameAPI::Country country = gameAPI::Country(10);
        gameAPI::Reward reward;

        // True when the squad has units. Enemy units of an unknown name or
        // tier are reported and kept; a VYX squad above six units loses the
        // one at position 7.
        bool load(const proto_vantor::second_campaign::Mission& message);
        // The reward, plus one military-operation slide per operation of the
        // current faction that lists a mission not yet passed.
        gameAPI::Reward getReward() const;
        // Collects getReward() `count` times.
        void collectReward(uint32_t count) const;
    };

    // Two missions to a country, through france .. albania (2..13) and round.
    static gameAPI::Country countryOfMission(uint32_t number);

    // The context's feature's slot of a faction index; null without the
    // feature.
    static CampaignFactionMissions* get(uint32_t faction);
    static uint32_t getMaxNextMissions() { return 5; }
    static uint32_t getMaxPreviousMissions() { return 10; }
    static bool isAutoWinEnabled() { return false; }

    explicit CampaignFactionMissions(CampaignFaction& owner);

    void load(const proto_vantor::faction_campaign::FactionProgress& progress);

    // No cost: fuel cans 0, whatever the mission.
    gameAPI::Resources getAttackPrice(uint32_t mission) const;
    uint32_t getLevel() const { return mLevel; }
    uint32_t getLevelAtLoad() const { return mLevelAtLoad; }
    // Null after a report for a number without a mission.
    const MissionInfo* getMissionInfo(uint32_t number) const;
    // 0 ahead of the level, 1 the current mission, 2 passed.
    uint32_t getMissionState(uint32_t number) const;
    // The smaller of the level and the last known mission; 0 without missions.
    uint32_t getCurrentMissionNumber() const;
    // Known, not ahead of the level, and affordable.
    bool canAttackMission(uint32_t number) const;
    // Fewer than five missions are known beyond the level, unless the chain
    // was near its end already at load.
    bool needsMoreMissions() const;
    void levelUp() { ++mLevel; }
    void clearAttackAvailable() { mAttackAvailable = false; }
    // The next period: its start a day on, no attack, every rent ended.
    void onFactionEnd();
    bool canAutoWinMission(uint32_t /*missionIndex*/, uint32_t /*count*/) const { return false; }
    // Reported: no automatic victory is ever made.
    void autoWinMission(uint32_t missionIndex, uint32_t count);

    const std::vector<MissionInfo>& getMissions() const { return mMissions; }
    bool isAllPassedAtLoad() const { return mAllPassedAtLoad; }
    bool isNearEndAtLoad() const { return mNearEndAtLoad; }
    // Server seconds.
    int64_t getStartTimestamp() const { return mPeriodStart; }
    int64_t getEndTimestamp() const { return mPeriodEnd; }
    const gameAPI::Formation& getFormation() const { return mFormation; }
    gameAPI::Formation& getFormation() { return mFormation; }
    const CampaignFactionReinforcements& getReinforcements() const { return mReinforcements; }
    CampaignFactionReinforcements& getReinforcements() { return mReinforcements; }
    bool isAttackAvailable() const { return mAttackAvailable; }
    const std::string& getRentVideoId() const { return mRentVideoId; }

private:
    uint32_t mLevelAtLoad = 0;
    uint32_t mLevel = 0;
    std::vector<MissionInfo> mMissions;
    bool mAllPassedAtLoad = false;
    bool mNearEndAtLoad = false;
    int64_t mPeriodStart = 0;
    int64_t mPeriodEnd = 0;
    gameAPI::Formation mFormation;
    CampaignFactionReinforcements mReinforcements;
    bool mAttackAvailable = false;
    std::string mRentVideoId;
};

} // namespace campaign_faction::api
