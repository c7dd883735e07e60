// The faction campaign (feature type 32): a chain of missions for each of
// the four playable factions, each with its level, formation, daily period
// and rentable reinforcements; the military operations over them and the
// fuel-can shop. The feature spreads the server's data to its parts, runs
// the battles of the current faction, reports them, pays won missions and
// asks for fresh data when a period ends or few missions remain. Main thread
// only; the game context owns the feature, its parts live in it.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMissions.h"
#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionShop.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace proto_vantor::faction_campaign {
class FactionCampaign;
} // namespace proto_vantor::faction_campaign

namespace campaign_faction::api {

class CampaignFaction : public CampaignFactionFacts, public event::SmartListener {
public:
    static constexpr int kFactions = 4;

    // The context's feature; null while the slot holds another occupant.
    static CampaignFaction* get();
    // Has the context make this feature for type 32 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    // One period, in seconds.
    static int64_t getFactionDuration() { return 86400; }
    // "fuel_rewards.daily_login_limit"; 0 when unset.
    static int getFuelDailyLoginLimit();
    // The remote config "modes_faction_campaign"; invalid when absent.
    static plist::Elem getConfig();

    CampaignFaction();
    ~CampaignFaction() override;

    // Tells the server first.
    void unlock() override;
    int64_t getUpdateTimestamp() const override;

    // The missions of faction index 0..3; another index is reported and
    // gives index 0.
    CampaignFactionMissions* getMissionsLogic(int index);
    const CampaignFactionMissions* getMissionsLogic(int index) const;
    // The faction's current mission number.
    uint32_t getAvailableMissionsCount(uint32_t faction) const override {
        return getMissionsLogic(static_cast<int>(faction))->getCurrentMissionNumber();
    }
    CampaignFactionShop& getShop() { return mShop; }
    CampaignFactionMilitaryOperations& getMilitaryOperations() { return mMilitaryOperations; }
    const CampaignFactionMilitaryOperations& getMilitaryOperations() const { return mMilitaryOperations; }

    // Seconds until the faction's period ends; 0 once it has.
    uint32_t getFactionTimeLeft(int faction) const;
    void resetLevelUpQuestEvent() { mLevelUpQuestEvent = gameAPI::QuestEvent::Type::Num; }
    // The 17 quest events whose progress the faction debriefing shows.
    std::vector<int32_t> getSpecialIds() const override;

    void fillBattleContext(battle::api::AttackContext& context) override;
    void getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) override;
    void saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                       const std::vector<std::pair<uint32_t, uint32_t>>& commanders) override;
    void onBattleFinished(const battle::api::FinishInfo& info) override;
    // The defeat debriefing offers leave and restart.
    bool offersRestartOnDefeat() const override { return true; }

    // The parts arm and stop their own feature timers.
    using Feature::_createTimestampTimer;
    using Feature::_removeTimer;

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;
    bool _partialUpdate(const proto_vantor::PartialUpdateResponse& response) override;

private:
    void _fill(const proto_vantor::faction_campaign::FactionCampaign& message);
    void _updateTimer();
    void _onFactionEnd();
    void _onCampaignProgress();
    CampaignFactionMissions& _current() { return *getMissionsLogic(static_cast<int>(getCurrentFaction())); }
    // The current faction's mission of that number; null, unreported, when
    // it has none.
    const CampaignFactionMissions::MissionInfo* _findMission(uint32_t number);

    std::array<CampaignFactionMissions, kFactions> mCampaignFactionMissionsLogic;
    CampaignFactionShop mShop;
    CampaignFactionMilitaryOperations mMilitaryOperations;
    gameAPI::QuestEvent::Type mLevelUpQuestEvent = gameAPI::QuestEvent::Type::Num;
};

} // namespace campaign_faction::api
