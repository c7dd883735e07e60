#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>

namespace campaign_faction::api {
namespace {

using gameAPI::QuestEvent;
using gameAPI::Unit;

constexpr int kModesConfig = 34;
constexpr const char* kFactionEndTimer = "FactionEnd";
constexpr const char* kAttackSpendReason = "CampaignFactionAttack";
constexpr int32_t kMissionCondition = 1;

std::array<CampaignFactionMissions, CampaignFaction::kFactions> makeMissions(CampaignFaction& owner) {
    return {CampaignFactionMissions(owner), CampaignFactionMissions(owner), CampaignFactionMissions(owner),
            CampaignFactionMissions(owner)};
}

} // namespace

CampaignFaction* CampaignFaction::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<CampaignFaction*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void CampaignFaction::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new CampaignFaction; } : nullptr);
}

plist::Elem CampaignFaction::getConfig() {
    return plist::Elem(config::getNum() > kModesConfig ? config::get(kModesConfig) : nullptr);
}

int CampaignFaction::getFuelDailyLoginLimit() {
    return getConfig().getElemByPath("fuel_rewards.daily_login_limit").getInt(0);
}

CampaignFaction::CampaignFaction()
    : mCampaignFactionMissionsLogic(makeMissions(*this)), mMilitaryOperations(*this) {
    regEvent<game_event::Id::CampaignMissionPassed>([this] { _onCampaignProgress(); });
}

CampaignFaction::~CampaignFaction() = default;

void CampaignFaction::unlock() {
    protocol::action_unlockFeature();
    CampaignFactionFacts::unlock();
}

int64_t CampaignFaction::getUpdateTimestamp() const {
    return getMissionsLogic(static_cast<int>(Unit::Faction::Ussr))->getStartTimestamp();
}

CampaignFactionMissions* CampaignFaction::getMissionsLogic(int index) {
    return const_cast<CampaignFactionMissions*>(std::as_const(*this).getMissionsLogic(index));
}

const CampaignFactionMissions* CampaignFaction::getMissionsLogic(int index) const {
    // clang-format off
    if (!(index >= 0 && index < kFactions) &&
        !TOLMAR_SOFT_ASSERT(!"Fail to " "index >= 0 && index < ARR_SZ(mCampaignFactionMissionsLogic)"" !!!"))
        index = 0;
    // clang-format on
    return &mCampaignFactionMissionsLogic[size_t(index)];
}

uint32_t CampaignFaction::getFactionTimeLeft(int faction) const {
    return api_tools::getSecondsUntil(getMissionsLogic(faction)->getEndTimestamp());
}

std::vector<int32_t> CampaignFaction::getSpecialIds() const {
    return {60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 77, 78, 79, 81, 125, 144};
}

bool CampaignFaction::_load(const proto_vantor::OwnerEnterResponse& response) {
    _fill(response.faction_campaign());
    return true;
}

bool CampaignFaction::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (&response == &proto_vantor::PartialUpdateResponse::default_instance() ||
        !response.has_faction_campaign())
        return false;
    _fill(response.faction_campaign());
    return true;
}

void CampaignFaction::_fill(const proto_vantor::faction_campaign::FactionCampaign& message) {
    _loadUnlockCondition(message.unlock_info());
    for (const proto_vantor::faction_campaign::FactionProgress& progress : message.faction_progresses()) {
        const int faction = static_cast<int>(progress.faction()) - 1;
        if (VANTOR_CHECK_ENUM(gameAPI::Unit::Faction, faction, kFactions))
            mCampaignFactionMissionsLogic[size_t(faction)].load(progress);
    }
    mMilitaryOperations.load(message);
    mShop.load();
    _updateTimer();
}

void CampaignFaction::_updateTimer() {
    _removeTimer(kFactionEndTimer);
    // Every faction shares the period.
    const int64_t end = getMissionsLogic(static_cast<int>(Unit::Faction::Ussr))->getEndTimestamp();
    if (api_tools::isInFuture(end))
        _createTimestampTimer(kFactionEndTimer, end, [this] { _onFactionEnd(); });
}

void CampaignFaction::_onFactionEnd() {
    _markAsOutOfDate();
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    for (CampaignFactionMissions& missions : mCampaignFactionMissionsLogic)
        missions.onFactionEnd();
    event::send<game_event::Id::FactionPeriodEnded>();
}

void CampaignFaction::_onCampaignProgress() {
    const campaign::api::CampaignFacts* campaign = campaign::api::CampaignFacts::get();
    const UnlockCondition& condition = getUnlockCondition();
    if (campaign && condition.kind == kMissionCondition && condition.value == campaign->getCurrentCountry() &&
        condition.mission == static_cast<uint32_t>(campaign->getLastBattleMissionIndex()) + 1)
        _markAsOutOfDate();
}

void CampaignFaction::fillBattleContext(battle::api::AttackContext& context) {
    const uint32_t faction = getCurrentFaction();
    const auto isOfFaction = [faction](Unit::Faction of) { return static_cast<uint32_t>(of) == faction; };
    gameAPI::Squad::Records units;
    for (const gameAPI::UnitsInventory::UnitPtr& unit : PlayerProfile::getUnitsInventory().getUnits())
        if (isOfFaction(Unit::getFactionByName(unit->getName())))
            units.emplace_back(*unit);
    gameAPI::Squad::Commanders commanders;
    if (const std::shared_ptr<gameAPI::CommandersInventory> inventory =
            PlayerProfile::getCommandersInventory())
        for (const gameAPI::Squad::CommanderPtr& commander : inventory->getCommanders())
            if (isOfFaction(gameAPI::Commander::getFactionByName(commander->getName())))
                commanders.push_back(commander);
    CampaignFactionMissions& missions = _current();
    for (const CampaignFactionReinforcements::Reinforcement* rented :
         missions.getReinforcements().getRentedReinforcements()) {
        if (!isOfFaction(Unit::getFactionByName(rented->getName())))
            continue;
        gameAPI::EquippedUnitWithState& record = units.emplace_back();
        static_cast<gameAPI::EquippedUnit&>(record) = rented->getEquippedUnit();
        record.getState().uid = rented->getUid();
        record.getState().health = 100;
        record.setMarked(true);
    }
    context.ownerSquad.set(std::move(units), missions.getFormation(), std::move(commanders));
    context.ownerProfile.fillFromOwnProfile();
    const CampaignFactionMissions::MissionInfo* mi = missions.getMissionInfo(mCurrentMission);
    if (!VANTOR_CHECK(mi) || !VANTOR_CHECK(!mi->squad.equippedUnits().empty()))
        return;
    context.enemyProfile.setName("");
    context.enemySquad = mi->squad;
    context.country = mi->country;
}

void CampaignFaction::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                                    const std::vector<std::pair<uint32_t, uint32_t>>& commanders) {
    CampaignFactionMissions& missions = _current();
    if (mCurrentMissionSet) {
        protocol::action_attackStart(units, commanders, mCurrentMission, Unit::Faction(getCurrentFaction()));
        gameAPI::Resources price = missions.getAttackPrice(mCurrentMission);
        price.removeEmpty();
        if (!price.isEmpty())
            PlayerProfile::get().spendResources(price, kAttackSpendReason);
    }
    missions.getFormation().setUnits(units);
    missions.getFormation().setCommanders(commanders);
    mCurrentMissionSet = false;
    QuestEvent::notify(QuestEvent::Type::BeginFactionCampaignBattle, 1, 0);
}

void CampaignFaction::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    if (result != gameAPI::BattleResult::Win)
        return;
    if (const CampaignFactionMissions::MissionInfo* mi = _findMission(mCurrentMission))
        debriefing.reward = mi->getReward();
    const std::vector<int32_t> ids = getSpecialIds();
    debriefing.questEventTypes.assign(ids.begin(), ids.end());
}

void CampaignFaction::onBattleFinished(const battle::api::FinishInfo& info) {
    const bool won = info.result == gameAPI::BattleResult::Win;
    protocol::action_attackFinish(!won, battle::api::toUnitStates(info.ownerUnitStates),
                                  battle::api::toUnitStates(info.enemyUnitStates),
                                  Unit::Faction(getCurrentFaction()));
    if (!won)
        return;
    QuestEvent::notify(QuestEvent::Type::WinMissionsInFactionCampaign, 1, 0);
    QuestEvent::notify(QuestEvent::Type::CompleteMissionInFactionCampaign, mCurrentMission, 0);
    CampaignFactionMissions& missions = _current();
    if (const CampaignFactionMissions::MissionInfo* mi = _findMission(mCurrentMission))
        mi->collectReward(1);
    missions.clearAttackAvailable();
    if (missions.isAllPassedAtLoad() || mCurrentMission != missions.getLevel())
        return;
    missions.levelUp();
    if (mLevelUpQuestEvent != QuestEvent::Type::Num)
        QuestEvent::notify(mLevelUpQuestEvent, missions.getLevel() - 1, 0);
    if (missions.needsMoreMissions())
        _markAsOutOfDate();
}

const CampaignFactionMissions::MissionInfo* CampaignFaction::_findMission(uint32_t number) {
    const std::vector<CampaignFactionMissions::MissionInfo>& missions = _current().getMissions();
    const auto it = std::find_if(missions.begin(), missions.end(),
                                 [number](const auto& mission) { return mission.number == number; });
    return it != missions.end() ? &*it : nullptr;
}

} // namespace campaign_faction::api
