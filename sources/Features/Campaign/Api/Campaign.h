// The main campaign (feature type 1): the player's stage, level and mission
// from the server, the current stage's missions with their enemy squads and
// rewards, the campaign formation, and the campaign's battles: prepared from
// the current mission, reported to the server, paid locally after a victory.
// Main thread only; the game context owns the feature, the missions live in it.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Features/neighbour_features.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace proto_vantor::campaign {
enum CampaignStageType : int;
class Mission;
} // namespace proto_vantor::campaign

namespace campaign::api {

// A stage type (country + 1) to its country; 48 after a report outside 1..48.
gameAPI::Country toCountry(proto_vantor::campaign::CampaignStageType type);
// The reverse; 0 after a report outside 0..47.
proto_vantor::campaign::CampaignStageType toStageType(gameAPI::Country country);

class Campaign : public CampaignFacts {
public:
    struct MissionInfo {
        bool isBoss = false;
        gameAPI::Squad squad;
        gameAPI::Reward reward;

        gameAPI::Reward getReward() const { return reward; }
        // What the accelerator's "campaign_reward" and the VIP ability
        // "campaign_stage_reward" add to a win; with `preview`, VIP counts at
        // least from the ability's first level.
        gameAPI::Reward getBonusReward(bool preview) const;
        // Pays the reward and its bonus, marks the reward collected, and puts
        // a unit the reward grants into the campaign formation.
        void collectReward();
    };

    // The context's feature; null while the slot holds another occupant.
    static Campaign* get();
    // Has the context make this feature for type 1 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Campaign();
    ~Campaign() override;

    uint32_t getMissionsCount() const override { return static_cast<uint32_t>(mMissions.size()); }
    uint32_t getMissionPower(int32_t missionIndex) const override;
    // A shared empty mission after a report for an index outside the stage.
    const MissionInfo& getMissionInfo(int32_t missionIndex) const;
    const gameAPI::Formation& getFormation() const { return mFormation; }

    // The level's "rewards"; empty after a report for a missing level.
    static gameAPI::Reward getDifficultyReward(uint32_t difficulty);
    // Collects the finished level's reward and asks the server for the next
    // level; reported and ignored unless canGoToNextDifficulty.
    void goToNextDifficulty();
    // Swaps the owner's strongest unit of `name` in for the weakest unit of
    // its type in the formation (the first on ties); nothing without either.
    void addUnitToFormation(gameAPI::Unit::Name name);

    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    // 7, 14, 15, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 66, 143.
    std::vector<int32_t> getSpecialIds() const override;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    // Takes the block when the answer has one, then re-checks the shop's
    // campaign progress offers.
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _fill(const proto_vantor::campaign::Campaign& message);
    // The campaign formation is the player's army: the profile's main
    // formation and commanders' formation group follow it, for the power the
    // quest markers weigh against the next mission.
    void _shareFormation() const;
    static MissionInfo _makeMission(const proto_vantor::campaign::Mission& message, const String& squadName);

    std::vector<MissionInfo> mMissions;
    gameAPI::Formation mFormation;
};

} // namespace campaign::api
