#include "sources/Features/Campaign/Api/Campaign.h"

#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Rewards/DebriefingContext.h"
#include "sources/CommonApi/Summon/BaseSummonLogic.h"
#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/Protocol/Proto/campaign.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Campaign/Api/campaign_battles.h"
#include "sources/Features/Campaign/Api/campaign_protocol.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"
#include "sources/Features/UnitsLogic/Api/Logics/UnitSummonLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Profile/PlayerProfile.h"

#include <limits>

namespace campaign::api {

namespace {

using gameAPI::QuestEvent;

constexpr battles::BonusKind kBonusKind{shop::api::ShopAccelerator::BonusType::CampaignReward,
                                        vip::api::VipFacts::LevelAbility::CampaignStageReward};
// A VYX enemy squad of this many units loses the one placed at this position.
constexpr size_t kVyxSquadLimit = 7;
constexpr uint32_t kVyxDroppedPosition = 7;
constexpr int kGameConfig = 28;

void checkCampaignProgressOffers() {
    if (shop::api::ShopProgressOffersLogic* offers = shop::api::ShopProgressOffersLogic::get())
        offers->checkProgress(shop::api::ShopProgressOffersLogic::ShopType::Campaign);
}

void notifyQuest(QuestEvent::Type type, uint32_t value) {
    QuestEvent::notify(type, value, 0);
}

// The special offers for new players a won mission may open, then the arena.
void tryStartOffersAfterWin() {
    constexpr auto kForNewbies = gameAPI::SummonSpecialOffer::Type::ForNewbies;
    if (units_logic::api::UnitsLogic* units = units_logic::api::UnitsLogic::get())
        units->getSummonLogic().getSpecialOffer().tryStart(kForNewbies);
    if (commanders_logic::api::CommandersLogic* commanders = commanders_logic::api::getCommandersLogic())
        commanders->getSummonLogic().getSpecialOffer().tryStart(kForNewbies);
    rating_arena::api::RatingArena::checkUnlock();
}

} // namespace

gameAPI::Country toCountry(proto_vantor::campaign::CampaignStageType type) {
    const int value = static_cast<int>(type);
    if (value >= 1 && value <= static_cast<int>(kNumCountries))
        return gameAPI::Country(value - 1);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Country"
                            " enum value!!!",
                           "value '%d'", value);
    return gameAPI::Country::Num;
}

proto_vantor::campaign::CampaignStageType toStageType(gameAPI::Country country) {
    const int value = static_cast<int>(country);
    if (value >= 0 && value < static_cast<int>(kNumCountries))
        return proto_vantor::campaign::CampaignStageType(value + 1);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                            "Country"
                            " enum value!!!",
                           "value '%d'", value);
    return proto_vantor::campaign::CAMPAIGN_MISSION_NOT_SET;
}

Campaign* Campaign::get() {
    TOLMAR_SOFT_ASSERT(tools::isInMainThread());
    return dynamic_cast<Campaign*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void Campaign::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new Campaign; } : nullptr);
}

Campaign::Campaign() = default;
Campaign::~Campaign() = default;

const Campaign::MissionInfo& Campaign::getMissionInfo(int32_t missionIndex) const {
    static const MissionInfo kEmpty;
    if (!checkMissionIndex(missionIndex, getMissionsCount(), "(int)missionIndex"))
        return kEmpty;
    return mMissions[static_cast<size_t>(missionIndex)];
}

uint32_t Campaign::getMissionPower(int32_t missionIndex) const {
    // The squad caches its power on the first ask.
    MissionInfo mission = getMissionInfo(missionIndex);
    return mission.squad.getPower();
}

gameAPI::Reward Campaign::getDifficultyReward(uint32_t difficulty) {
    const plist::Elem levels =
        plist::Elem(config::getNum() > kGameConfig ? config::get(kGameConfig) : nullptr)
            .getElem("campaign_difficulty_levels");
    if (difficulty < 1 || difficulty >= levels.getNumElems()) {
        TOLMAR_SOFT_ASSERT_MSG(false, "Unknown difficulty: %d", static_cast<int>(difficulty));
        return {};
    }
    return gameAPI::Reward::fromPlist(levels.getElemAt(difficulty).getElem("rewards"));
}

void Campaign::goToNextDifficulty() {
    if (!CAMPAIGN_CHECK(canGoToNextDifficulty()))
        return;
    getDifficultyReward(mDifficulty).collect();
    protocol::action_setDifficulty(mDifficulty + 1);
    _markAsOutOfDate();
}

void Campaign::addUnitToFormation(gameAPI::Unit::Name name) {
    const gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    const gameAPI::UnitsInventory::UnitPtr best = inventory.getUnitBetterByPower(name, 0);
    if (!best)
        return;
    const gameAPI::Unit::Type type = gameAPI::Unit::getTypeByName(name);
    const gameAPI::Formation::Pair* weakest = nullptr;
    uint32_t weakestPower = std::numeric_limits<uint32_t>::max();
    for (const gameAPI::Formation::Pair& entry : mFormation.getUnits()) {
        const gameAPI::UnitsInventory::UnitPtr unit = inventory.getUnit(entry.second);
        if (!unit || gameAPI::Unit::getTypeByName(unit->getName()) != type)
            continue;
        const uint32_t power = unit->getPower();
        if (power < weakestPower) {
            weakestPower = power;
            weakest = &entry;
        }
    }
    if (!weakest)
        return;
    const gameAPI::Formation::Pair replaced = *weakest;
    mFormation.removeUnit(replaced.second);
    mFormation.addUnit({replaced.first, best->getUID()});
    _shareFormation();
    protocol::action_attackStart(mFormation.getUnits(), mFormation.getCommanders());
}

gameAPI::Reward Campaign::MissionInfo::getBonusReward(bool preview) const {
    return battles::getBonusReward(reward, kBonusKind, preview);
}

void Campaign::MissionInfo::collectReward() {
    const std::vector<gameAPI::RewardItem> units = reward.getUnits();
    const gameAPI::Unit::Name unitName =
        units.empty() ? gameAPI::Unit::Name::Num : units.front().getUnit().name;
    battles::collectReward(reward, kBonusKind);
    if (unitName == gameAPI::Unit::Name::Num)
        return;
    if (Campaign* campaign = Campaign::get(); TOLMAR_SOFT_ASSERT(campaign != nullptr))
        campaign->addUnitToFormation(unitName);
}

bool Campaign::_load(const proto_vantor::OwnerEnterResponse& response) {
    _fill(response.campaign());
    return true;
}

bool Campaign::_partialUpdate(const proto_vantor::PartialUpdateResponse& response) {
    if (!response.has_campaign())
        return false;
    _fill(response.campaign());
    checkCampaignProgressOffers();
    return true;
}

void Campaign::_fill(const proto_vantor::campaign::Campaign& message) {
    _loadProgress(message);
    const bool vyx = gameAPI::player_gameplay::getType() == gameAPI::player_gameplay::kVYX;
    for (int i = 0; i < message.missions_size(); ++i) {
        String name;
        if (!vyx && mCountry <= 1)
            name = String("_%u_%u", mCountry, static_cast<unsigned>(i));
        mMissions.push_back(_makeMission(message.missions(i), name));
    }
    mFormation.load(message.formation());
    _shareFormation();
}

void Campaign::_shareFormation() const {
    if (!PlayerProfile::getInstance())
        return;
    // The server's formation may still name a unit the player no longer has:
    // the army leaves it out, as the commanders' group does a missing one.
    gameAPI::UnitsInventory& units = PlayerProfile::getUnitsInventory();
    std::vector<uint32_t> army;
    for (const gameAPI::Formation::Pair& pair : mFormation.getUnits())
        if (units.getUnit(pair.second))
            army.push_back(pair.second);
    units.setFormationUids(gameAPI::UnitsInventory::kMainFormationKey, std::move(army));
    std::vector<uint32_t> commanders;
    for (const gameAPI::Formation::Pair& pair : mFormation.getCommanders())
        commanders.push_back(pair.second);
    PlayerProfile::getCommandersInventory()->setGroup(gameAPI::CommandersInventory::kFormationGroup,
                                                      std::move(commanders));
}

Campaign::MissionInfo Campaign::_makeMission(const proto_vantor::campaign::Mission& message,
                                             const String& squadName) {
    MissionInfo mission;
    mission.isBoss = message.is_boss();
    mission.reward.load(message.reward(), gameAPI::RewardedActivityType::CampaignBattleWin, true);
    const auto bonuses = gameAPI::UnitBonuses::createWithMultipliers(
        message.power_compensation().multiplier(), message.power_compensation().research_share());
    mission.squad.load(message.units(), squadName, bonuses, true, true);
    if (gameAPI::player_gameplay::getType() != gameAPI::player_gameplay::kVYX ||
        mission.squad.equippedUnits().size() < kVyxSquadLimit)
        return mission;
    const uint32_t dropped = mission.squad.getFormation().getUnitAt(kVyxDroppedPosition);
    auto& units = mission.squad.equippedUnits();
    for (auto it = units.begin(); dropped != 0 && it != units.end(); ++it) {
        if (it->getUnit().getUID() == dropped) {
            units.erase(it);
            break;
        }
    }
    return mission;
}

void Campaign::fillBattleContext(battle::api::AttackContext& context) {
    battles::fillOwnerSide(context, mFormation);
    const MissionInfo& mi = getMissionInfo(mCurrentMissionIndex);
    if (!CAMPAIGN_CHECK(!mi.squad.equippedUnits().empty()))
        return;
    battles::fillEnemySide(context, mi.squad, gameAPI::Country(mCountry));
}

void Campaign::getBattleReward(gameAPI::BattleResult result, DebriefingContext& debriefing) {
    if (result != gameAPI::BattleResult::Win)
        return;
    battles::fillDebriefing(debriefing, getMissionInfo(mCurrentMissionIndex).reward, kBonusKind,
                            getSpecialIds());
}

void Campaign::saveFormation(const std::vector<std::pair<uint32_t, uint32_t>>& units,
                             const std::vector<std::pair<uint32_t, uint32_t>>& commanders) {
    protocol::action_attackStart(units, commanders);
    mFormation.setUnits(units);
    mFormation.setCommanders(commanders);
    _shareFormation();
    notifyQuest(QuestEvent::Type::BeginCampaignBattle, 1);
}

void Campaign::onBattleFinished(const battle::api::FinishInfo& info) {
    const bool won = info.result == gameAPI::BattleResult::Win;
    protocol::action_attackFinish(!won, battles::toUnitStates(info.ownerUnitStates),
                                  battles::toUnitStates(info.enemyUnitStates));
    mLastBattleMissionIndex = mCurrentMissionIndex;
    if (!won || !checkMissionIndex(mCurrentMissionIndex, getMissionsCount(), "(int)mCurrentMissionIndex"))
        return;
    // A finished stage stays at its last mission until the next load: winning
    // it again wins no further mission.
    if (mMissions[static_cast<size_t>(mCurrentMissionIndex)].reward.isCollected())
        return;
    const uint32_t missionNumber = getCurrentMissionNumber();
    battle::api::vyx_current_battle_context::saveVictoryPower(missionNumber, info.victoryPower);
    mMissions[static_cast<size_t>(mCurrentMissionIndex)].collectReward();
    notifyQuest(QuestEvent::Type::CompleteMission, static_cast<uint32_t>(mCurrentMissionIndex) + 1);
    notifyQuest(QuestEvent::Type::CompleteMissionStory, missionNumber + 1);
    if (static_cast<uint32_t>(mCurrentMissionIndex) + 1 == getMissionsCount()) {
        notifyQuest(QuestEvent::Type::CompleteStage, mCountry + 1);
        _markAsOutOfDate();
        event::send<game_event::Id::CampaignMissionPassed>();
        event::send<game_event::Id::CampaignStageFinished>();
    } else {
        ++mCurrentMissionIndex;
        checkCampaignProgressOffers();
        event::send<game_event::Id::CampaignMissionPassed>();
    }
    tryStartOffersAfterWin();
}

std::vector<int32_t> Campaign::getSpecialIds() const {
    return {7, 14, 15, 60, 64, 65, 62, 63, 50, 51, 48, 49, 59, 61, 66, 143};
}

} // namespace campaign::api
