// The second campaign (feature type 2): an endless chain of single battles.
// The server sends the missions won and a short queue still to play; the
// player fights the queue's first. The feature prepares that battle, reports
// it, pays a win and moves the mission to the won list, and asks for fresh
// missions once the queue runs short. Main thread only; the game context owns
// the feature, the missions live in it.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace proto_vantor::second_campaign {
class Mission;
class SecondCampaign;
} // namespace proto_vantor::second_campaign

namespace campaign_second::api {

class CampaignSecond : public gameAPI::AttackingFeature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::CampaignSecond;

    struct MissionInfo {
        gameAPI::Squad squad;
        // Counted from 1.
        uint32_t number = 0;
        gameAPI::Country country = gameAPI::Country(10);
        gameAPI::Reward reward;

        gameAPI::Reward getReward() const { return reward; }
        // What the accelerator's "second_campaign_reward" and the VIP ability
        // of the same name add to a win.
        gameAPI::Reward getBonusReward(bool preview) const;
        // Pays the reward and its bonus and marks the reward collected.
        void collectReward();
    };

    // Two missions to a country, through france .. albania (2..13) and round.
    static gameAPI::Country countryOfMission(uint32_t number);

    // The context's feature; null while the slot holds another occupant.
    static CampaignSecond* get();
    // Has the context make this feature for type 2 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    CampaignSecond();
    ~CampaignSecond() override;

    gameAPI::Feature::Type getType() const override { return kFeatureType; }
    proto_vantor::FeatureEnum getPartialUpdateFeature() const override {
        return proto_vantor::SECOND_CAMPAIGN;
    }
    // Tells the server first.
    void unlock() override;

    // The missions to play; the first is the current one.
    const std::vector<MissionInfo>& getNextMissions() const { return mNextMissions; }
    const std::vector<MissionInfo>& getPreviousMissions() const { return mPreviousMissions; }
    const gameAPI::Formation& getFormation() const { return mFormation; }

    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    // 5, 16, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61.
    std::vector<int32_t> getSpecialIds() const override;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _loadData(const proto_vantor::second_campaign::SecondCampaign& message);
    // False for a mission whose squad has no unit.
    static bool _loadMission(const proto_vantor::second_campaign::Mission& message, MissionInfo& mission);

    std::vector<MissionInfo> mPreviousMissions;
    std::vector<MissionInfo> mNextMissions;
    gameAPI::Formation mFormation;
};

} // namespace campaign_second::api
