#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/Protocol/Proto/second_campaign.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Campaign/Api/campaign_battles.h"
#include "sources/Features/CampaignSecond/Api/campaign_second_protocol.h"

namespace campaign_second::api {

namespace {

namespace battles = campaign::api::battles;

constexpr battles::BonusKind kBonusKind{shop::api::ShopAccelerator::BonusType::SecondCampaignReward,
                                        vip::api::VipFacts::LevelAbility::SecondCampaignReward};
// A queue this short asks the server for more missions.
constexpr size_t kShortQueue = 3;
constexpr uint32_t kFirstCountry = 2;
constexpr uint32_t kCountries = 12;

} // namespace

gameAPI::Reward CampaignSecond::MissionInfo::getBonusReward(bool preview) const {
    return battles::getBonusReward(reward, kBonusKind, preview);
}

void CampaignSecond::MissionInfo::collectReward() {
    battles::collectReward(reward, kBonusKind);
}

gameAPI::Country CampaignSecond::countryOfMission(uint32_t number) {
    return gameAPI::Country(kFirstCountry + ((number - 1) / 2) % kCountries);
}

CampaignSecond* CampaignSecond::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<CampaignSecond*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void CampaignSecond::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new CampaignSecond; } : nullptr);
}

CampaignSecond::CampaignSecond() = default;
CampaignSecond::~CampaignSecond() = default;

void CampaignSecond::unlock() {
    gameAPI::protocol::secondCampaignUnlock();
    AttackingFeature::unlock();
}

bool CampaignSecond::_load(const proto_vantor::OwnerEnterResponse& response) {
    _loadData(response.second_campaign());
    return true;
}

bool CampaignSecond::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() ||
        !response.has_second_campaign())
        return false;
    _loadData(response.second_campaign());
    return true;
}

void CampaignSecond::_loadData(const proto_vantor::second_campaign::SecondCampaign& message) {
    _loadUnlockCondition(message.unlock_info());
    // A partial update reloads the same object, so each load rebuilds the lists whole.
    const auto loadInto = [](const auto& missions, std::vector<MissionInfo>& into) {
        into.clear();
        for (const proto_vantor::second_campaign::Mission& entry : missions) {
            MissionInfo mission;
            if (_loadMission(entry, mission))
                into.push_back(std::move(mission));
        }
    };
    loadInto(message.previous_missions(), mPreviousMissions);
    loadInto(message.next_missions(), mNextMissions);
    mFormation.load(message.formation());
}

bool CampaignSecond::_loadMission(const proto_vantor::second_campaign::Mission& message,
                                  MissionInfo& mission) {
    mission.reward.load(message.reward(), gameAPI::RewardedActivityType::SecondCampaignBattleWin, true);
    const auto bonuses = gameAPI::UnitBonuses::createWithMultipliers(
        message.power_compensation().multiplier(), message.power_compensation().research_share());
    mission.squad.load(message.units(), "", bonuses, true, true);
    mission.number = message.mission_number();
    mission.country = countryOfMission(mission.number);
    return !mission.squad.equippedUnits().empty();
}

void CampaignSecond::fillBattleContext(battle::api::AttackContext& context) {
    battles::fillOwnerSide(context, mFormation);
    if (!CAMPAIGN_CHECK(!getNextMissions().empty()))
        return;
    const MissionInfo& mi = mNextMissions.front();
    if (!CAMPAIGN_CHECK(!mi.squad.equippedUnits().empty()))
        return;
    battles::fillEnemySide(context, mi.squad, mi.country);
}

void CampaignSecond::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    if (result != gameAPI::BattleResult::Win)
        return;
    if (!mNextMissions.empty())
        battles::fillDebriefing(debriefing, mNextMissions.front().reward, kBonusKind, getSpecialIds());
    setSavedData(true, "need_win_anim");
}

void CampaignSecond::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                                   const std::vector<std::pair<uint32_t, uint32_t>>& commanders) {
    gameAPI::protocol::secondCampaignAttackStart(units, commanders);
    mFormation.setUnits(units);
    mFormation.setCommanders(commanders);
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::BeginSecondCampaignBattle, 1, 0);
}

void CampaignSecond::onBattleFinished(const battle::api::FinishInfo& info) {
    gameAPI::protocol::secondCampaignAttackFinish(info.result, battles::toUnitStates(info.ownerUnitStates),
                                                  battles::toUnitStates(info.enemyUnitStates));
    if (info.result != gameAPI::BattleResult::Win)
        return;
    if (!mNextMissions.empty()) {
        MissionInfo& mission = mNextMissions.front();
        gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::CompleteMissionInSecondCampaign,
                                    mission.number, 0);
        mission.collectReward();
        mPreviousMissions.push_back(mission);
        mNextMissions.erase(mNextMissions.begin());
    }
    event::send<game_event::Id::SecondCampaignBattleWon>();
    if (mNextMissions.size() <= kShortQueue)
        _markAsOutOfDate();
}

std::vector<int32_t> CampaignSecond::getSpecialIds() const {
    return {5, 16, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61};
}

} // namespace campaign_second::api
