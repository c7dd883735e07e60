#include "sources/Features/IdleQuests/Api/IdleQuest.h"

#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/Proto/idle_quests.pb.h"
#include "sources/Features/Vip/Api/Vip.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/api_tools.h"

#include <algorithm>
#include <map>

namespace idle_quests::api {

IdleQuest::IdleQuest() = default;
IdleQuest::~IdleQuest() = default;

bool IdleQuest::load(const proto_vantor::IdleQuest& message) {
    mUID = message.quest_id();
    if (!VANTOR_CHECK_NOT_BELOW(mUID, UID_MIN) || !VANTOR_CHECK_NOT_ABOVE(mUID, UID_MAX))
        return false;
    mIsActive = message.is_active();
    mIsStarted = message.finish_timestamp() != 0;
    mDuration = message.duration();
    if (!VANTOR_CHECK_NOT_BELOW(mDuration, 1) || !VANTOR_CHECK_NOT_ABOVE(mDuration, 100000))
        return false;
    mFinishTime = static_cast<int64_t>(message.finish_timestamp());
    mReward.load(message.reward(), gameAPI::RewardedActivityType::IdleQuest, true);
    mVipReward.load(message.vip_reward(), gameAPI::RewardedActivityType::Num, true);
    mUnitUids.clear();
    for (uint32_t unitUID : message.unit_ids()) {
        if (!VANTOR_CHECK_NOT_BELOW(unitUID, UID_MIN) || !VANTOR_CHECK_NOT_ABOVE(unitUID, UID_MAX))
            return false;
        mUnitUids.push_back(unitUID);
    }
    mPoints = message.points();
    mRequiredFactions.clear();
    for (int value : message.factions_required()) {
        const gameAPI::Unit::Faction faction = gameAPI::Unit::factionFromProto(value);
        if (!VANTOR_CHECK_ENUM(Unit::Faction, faction, gameAPI::Unit::Faction::Num))
            return false;
        mRequiredFactions.push_back(faction);
    }
    mRequiredTier = gameAPI::Unit::tierFromProto(message.tier_for_units());
    if (!VANTOR_CHECK_ENUM(Unit::Tier, mRequiredTier, gameAPI::Unit::Tier::Num))
        return false;
    mNumRequiredUnitsWithTier = message.units_with_tier();
    if (!VANTOR_CHECK_NOT_BELOW(mNumRequiredUnitsWithTier, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(mNumRequiredUnitsWithTier, 10))
        return false;
    mNumRequiredUnitsTotal = message.total_units_count();
    if (!VANTOR_CHECK_NOT_BELOW(mNumRequiredUnitsTotal, 1) ||
        !VANTOR_CHECK_NOT_ABOVE(mNumRequiredUnitsTotal, 10))
        return false;
    mTitle = message.quest_title().c_str();
    return VANTOR_CHECK(mNumRequiredUnitsTotal >= mNumRequiredUnitsWithTier) &&
           VANTOR_CHECK(mNumRequiredUnitsTotal >= (uint)mRequiredFactions.size());
}

bool IdleQuest::validateUnits(const std::vector<uint32_t>& unitUids) const {
    // A uid given twice counts twice: callers keep their parties free of
    // repeats.
    if (unitUids.size() != mNumRequiredUnitsTotal)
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

bool IdleQuest::start(const std::vector<uint32_t>& units) {
    if (!VANTOR_CHECK(!mIsStarted) || !VANTOR_CHECK(validateUnits(units)))
        return false;
    mUnitUids = units;
    mFinishTime = api_tools::getServerTimeAfter(mDuration);
    mIsStarted = true;
    return true;
}

bool IdleQuest::collect(bool vipToPlayer) {
    if (!VANTOR_CHECK(isCompleted()) || !VANTOR_CHECK(!mReward.isCollected() && !mVipReward.isCollected()))
        return false;
    gameAPI::Reward vipReward = getVipReward(true);
    if (!mReward.collect())
        return false;
    mVipReward = std::move(vipReward);
    if (vipToPlayer)
        mVipReward.collect();
    else
        mVipReward._markAsCollected();
    return true;
}

gameAPI::Reward IdleQuest::getVipReward(bool preview) const {
    vip::api::Vip* vip = vip::api::Vip::get();
    // Once settled the VIP reward stays what was paid or put into the safe.
    if (!vip || mVipReward.isCollected())
        return mVipReward;
    gameAPI::Reward base = mReward;
    return vip->getBonusReward(base, vip::api::Vip::LevelAbility::IdleQuestVipReward, preview, false);
}

bool IdleQuest::isCompleted() const {
    return mIsStarted && api_tools::isTimeReached(mFinishTime);
}

uint32_t IdleQuest::getSecondsLeft() const {
    return mIsStarted ? api_tools::getSecondsUntil(mFinishTime) : 0;
}

} // namespace idle_quests::api
