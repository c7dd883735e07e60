#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMissions.h"

#include "sources/CommonApi/Units/UnitBonuses.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/Protocol/Proto/second_campaign.pb.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>

namespace campaign_faction::api {
namespace {

using gameAPI::Unit;

constexpr uint32_t kFirstCountry = 2;
constexpr uint32_t kCountries = 12;
// Fewer missions than this known beyond the level ask for more.
constexpr uint32_t kNearEnd = 5;
// A VYX enemy squad above this many units loses the one at kVyxDroppedPosition.
constexpr size_t kVyxSquadLimit = 6;
constexpr uint32_t kVyxDroppedPosition = 7;

// Unknown names and tiers are reported; the squad's load keeps what it can.
void reportInvalidUnits(const proto_vantor::AttackUnitsInfo& units) {
    for (const proto_vantor::EquippedUnitWithState& entry : units.equipped_units()) {
        const proto_vantor::UnitInfo& info = entry.equipped_unit().unit().unit_info();
        const int name = static_cast<int>(info.unit_type()) - 1;
        if (VANTOR_CHECK_ENUM(Unit::Name, name, Unit::Name::Num))
            VANTOR_CHECK_ENUM(Unit::Tier, static_cast<int>(info.unit_tier()) - 1, Unit::Tier::Num);
    }
}

void dropVyxSurplusUnit(gameAPI::Squad& squad) {
    if (gameAPI::player_gameplay::getType() != gameAPI::player_gameplay::kVYX ||
        squad.equippedUnits().size() <= kVyxSquadLimit)
        return;
    const uint32_t dropped = squad.getFormation().getUnitAt(kVyxDroppedPosition);
    auto& units = squad.equippedUnits();
    for (auto it = units.begin(); dropped != 0 && it != units.end(); ++it) {
        if (it->getUnit().getUID() == dropped) {
            units.erase(it);
            return;
        }
    }
}

} // namespace

gameAPI::Country CampaignFactionMissions::countryOfMission(uint32_t number) {
    return gameAPI::Country(kFirstCountry + ((number - 1) / 2) % kCountries);
}

CampaignFactionMissions* CampaignFactionMissions::get(uint32_t faction) {
    CampaignFaction* feature = CampaignFaction::get();
    return feature ? feature->getMissionsLogic(static_cast<int>(faction)) : nullptr;
}

CampaignFactionMissions::CampaignFactionMissions(CampaignFaction& owner) : mReinforcements(owner) {}

bool CampaignFactionMissions::MissionInfo::load(const proto_vantor::second_campaign::Mission& message) {
    reward.load(message.reward(), gameAPI::RewardedActivityType::Num, true);
    reportInvalidUnits(message.units());
    const auto bonuses = gameAPI::UnitBonuses::createWithMultipliers(
        message.power_compensation().multiplier(), message.power_compensation().research_share());
    squad.load(message.units(), "", bonuses, true, true);
    dropVyxSurplusUnit(squad);
    power = squad.getPower();
    number = message.mission_number();
    country = countryOfMission(number);
    return !squad.equippedUnits().empty();
}

gameAPI::Reward CampaignFactionMissions::MissionInfo::getReward() const {
    gameAPI::Reward copy = reward;
    const uint32_t faction = CampaignFaction::getCurrentFaction();
    const CampaignFactionMissions* current = CampaignFactionMissions::get(faction);
    if (current && number < current->getLevel())
        return copy;
    if (const CampaignFactionMilitaryOperations* operations = CampaignFactionMilitaryOperations::get())
        copy.addReward(operations->getMissionReward(Unit::Faction(faction), number), true);
    return copy;
}

void CampaignFactionMissions::MissionInfo::collectReward(uint32_t count) const {
    for (uint32_t i = 0; i < count; ++i)
        getReward().collect();
}

void CampaignFactionMissions::load(const proto_vantor::faction_campaign::FactionProgress& progress) {
    mReinforcements.load(progress);
    mLevelAtLoad = mLevel = progress.level();
    mMissions.clear();
    for (const proto_vantor::second_campaign::Mission& message : progress.missions()) {
        MissionInfo mission;
        if (mission.load(message))
            mMissions.push_back(std::move(mission));
    }
    mAllPassedAtLoad = mMissions.empty() || mMissions.back().number < mLevel;
    mNearEndAtLoad = mAllPassedAtLoad || mMissions.back().number - mLevel < kNearEnd;
    mPeriodEnd = progress.faction_end_timestamp();
    if (mPeriodEnd > CampaignFaction::getFactionDuration())
        mPeriodStart = mPeriodEnd - CampaignFaction::getFactionDuration();
    mFormation.load(progress.formation());
    mAttackAvailable = progress.is_unlocked();
    if (!progress.rent_video_ids().empty())
        mRentVideoId = progress.rent_video_ids(0);
}

gameAPI::Resources CampaignFactionMissions::getAttackPrice(uint32_t) const {
    gameAPI::Resources price;
    price.appendResource({gameAPI::resource::Type::FuelCan, 0});
    return price;
}

const CampaignFactionMissions::MissionInfo* CampaignFactionMissions::getMissionInfo(uint32_t number) const {
    const auto it = std::find_if(mMissions.begin(), mMissions.end(),
                                 [number](const MissionInfo& mission) { return mission.number == number; });
    if (!TOLMAR_SOFT_ASSERT(it != mMissions.end()))
        return nullptr;
    return &*it;
}

uint32_t CampaignFactionMissions::getMissionState(uint32_t number) const {
    return number > mLevel ? 0 : number == mLevel ? 1 : 2;
}

uint32_t CampaignFactionMissions::getCurrentMissionNumber() const {
    return mMissions.empty() ? 0 : std::min(mLevel, mMissions.back().number);
}

bool CampaignFactionMissions::canAttackMission(uint32_t number) const {
    return getMissionInfo(number) && number <= mLevel &&
           PlayerProfile::getResources().hasEnough(getAttackPrice(number), true);
}

bool CampaignFactionMissions::needsMoreMissions() const {
    if (mNearEndAtLoad)
        return false;
    if (!TOLMAR_SOFT_ASSERT(!mMissions.empty()))
        return true;
    return mMissions.back().number - mLevel < kNearEnd;
}

void CampaignFactionMissions::onFactionEnd() {
    mPeriodStart += CampaignFaction::getFactionDuration();
    mAttackAvailable = false;
    mReinforcements.endRents();
}

void CampaignFactionMissions::autoWinMission(uint32_t missionIndex, uint32_t count) {
    TOLMAR_SOFT_ASSERT(canAutoWinMission(missionIndex, count));
}

} // namespace campaign_faction::api
