#include "sources/Features/IdleQuests/Api/IdleQuest.h"

#include "sources/CommonApi/model_check.h"
#include "sources/Context/Protocol/Proto/idle_quests.pb.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <map>
#include <set>

namespace idle_quests::api {

IdleQuest::IdleQuest() = default;
IdleQuest::~IdleQuest() = default;

bool IdleQuest::load(const proto_vantor::IdleQuest& message) {
    mUID = static_cast<int32_t>(message.quest_id());
    if (!VANTOR_CHECK(mUID > 0))
        return false;
    mIsActive = message.is_active();
    mIsStarted = message.finish_timestamp() != 0;
    mDuration = message.duration();
    if (!VANTOR_CHECK_NOT_BELOW(mDuration, 1) || !VANTOR_CHECK_NOT_ABOVE(mDuration, kMaxDuration))
        return false;
    mFinishTime = static_cast<int64_t>(message.finish_timestamp());
    mReward.load(message.reward(), gameAPI::RewardedActivityType::IdleQuest, true);
    mVipReward.load(message.vip_reward(), gameAPI::RewardedActivityType::Num, true);
    mUnitUids.assign(message.unit_ids().begin(), message.unit_ids().end());
    mPoints = message.points();
    mRequiredFactions.clear();
    for (int faction : message.factions_required())
        mRequiredFactions.push_back(gameAPI::Unit::factionFromProto(faction));
    mRequiredTier = gameAPI::Unit::tierFromProto(message.tier_for_units());
    mNumRequiredUnitsWithTier = message.units_with_tier();
    if (!VANTOR_CHECK_NOT_BELOW(mNumRequiredUnitsWithTier, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(mNumRequiredUnitsWithTier, kMaxUnits))
        return false;
    mNumRequiredUnitsTotal = message.total_units_count();
    if (!VANTOR_CHECK_NOT_BELOW(mNumRequiredUnitsTotal, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(mNumRequiredUnitsTotal, kMaxUnits) ||
        !VANTOR_CHECK_NOT_BELOW(mNumRequiredUnitsTotal, mNumRequiredUnitsWithTier) ||
        !VANTOR_CHECK_NOT_BELOW(mNumRequiredUnitsTotal, mRequiredFactions.size()))
        return false;
    mTitle = message.quest_title().c_str();
    return true;
}

bool IdleQuest::validateUnits(const std::vector<uint32_t>& unitUids) const {
    if (unitUids.size() != mNumRequiredUnitsTotal)
        return false;
    // A uid given twice is still one unit.
    if (std::set<uint32_t>(unitUids.begin(), unitUids.end()).size() != unitUids.size())
        return false;
    const gameAPI::UnitsInventory& inventory = PlayerProfile::getUnitsInventory();
    uint32_t withTier = 0;
    std::map<gameAPI::Unit::Faction, uint32_t> byFaction;
    for (uint32_t uid : unitUids) {
        const gameAPI::UnitsInventory::UnitPtr unit = inventory.getUnit(uid);
        if (!unit)
            continue;
        if (unit->getTier() >= mRequiredTier)
            ++withTier;
        ++byFaction[gameAPI::Unit::getFactionByName(unit->getName())];
    }
    if (withTier < mNumRequiredUnitsWithTier)
        return false;
    std::map<gameAPI::Unit::Faction, uint32_t> required;
    for (gameAPI::Unit::Faction faction : mRequiredFactions)
        ++required[faction];
    return std::all_of(required.begin(), required.end(),
                       [&byFaction](const auto& need) { return byFaction[need.first] >= need.second; });
}

void IdleQuest::start(const std::vector<uint32_t>& unitUids) {
    mUnitUids = unitUids;
    mFinishTime = api_tools::getServerTimeAfter(mDuration);
    mIsStarted = true;
}

bool IdleQuest::collect(bool vipIntoSafe) {
    gameAPI::Reward vipReward = getVipReward(true);
    if (!mReward.collect())
        return false;
    mVipReward = std::move(vipReward);
    if (vipIntoSafe)
        mVipReward._markAsCollected();
    else
        mVipReward.collect();
    return true;
}

gameAPI::Reward IdleQuest::getVipReward(bool preview) const {
    vip::api::Vip* vip = vip::api::Vip::get();
    if (!vip)
        return mVipReward;
    gameAPI::Reward base = mReward;
    return vip->getBonusReward(base, vip::api::Vip::LevelAbility::IdleQuestVipReward, preview, false);
}

bool IdleQuest::isCompleted() const {
    return mIsStarted && api_tools::isTimeReached(mFinishTime);
}

uint32_t IdleQuest::getTimeLeft() const {
    return mIsStarted ? api_tools::getSecondsUntil(mFinishTime) : 0;
}

} // namespace idle_quests::api
