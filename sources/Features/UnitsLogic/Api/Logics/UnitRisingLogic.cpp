// The units' rising: fuse settings, donors, checked rises and the auto-rise
// plan.
#include "sources/Features/UnitsLogic/Api/Logics/UnitRisingLogic.h"

#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/RatingArenaBattleLogic.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/Quests/Api/QuestsLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/Api/units_logic_protocol.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace units_logic::api {
namespace {

using gameAPI::Unit;
using UnitPtr = std::shared_ptr<Unit>;

constexpr unsigned kUnitsSummonConfig = 66;
constexpr auto kLastTier = static_cast<Unit::Tier>(static_cast<int>(Unit::Tier::Num) - 1);
// Tiers 4 and 7: the tier-4 rise of a name that reaches tier 7 is planned once.
constexpr auto kGuardedTier = Unit::Tier::EpicPlus;
constexpr auto kHighTier = Unit::Tier::Heroic;
// Without name or level rules the plan spares donors whose name reaches above tier 6.
constexpr auto kSparedAbove = Unit::Tier::LegendaryPlus;
constexpr size_t kNoLimit = 99;

UnitPtr findUnit(uint32_t uid) {
    return PlayerProfile::getInstance() ? PlayerProfile::getUnit(uid, false) : nullptr;
}

const std::vector<UnitPtr>& ownedUnits() {
    return PlayerProfile::getUnitsInventory().getUnits();
}

Unit::Tier nextTier(Unit::Tier tier) {
    return static_cast<Unit::Tier>(static_cast<int>(tier) + 1);
}

bool canLeaveDefence(uint32_t uid) {
    const rating_arena::api::RatingArenaBattleLogic* arena = rating_arena::api::RatingArenaBattleLogic::get();
    return !arena || arena->canConsumeUnit(uid);
}

bool meets(const Unit& unit, const UnitRisingLogic::DonorsRequirement& requirement) {
    return unit.getTier() == requirement.tier &&
           (requirement.name == Unit::Name::Num || requirement.name == unit.getName()) &&
           (requirement.faction == Unit::Faction::Num ||
            requirement.faction == Unit::getFactionByName(unit.getName()));
}

// The candidates of one name in plan order: tier n first, then higher tiers,
// locked, higher level, higher potential, more power, higher uid.
void sortCandidates(std::vector<UnitPtr>& candidates, Unit::Tier tier) {
    // Each unit's power is computed once, and only when the keys before it tie.
    std::unordered_map<uint32_t, uint32_t> powers;
    const auto power = [&powers](const UnitPtr& unit) {
        const auto [it, added] = powers.try_emplace(unit->getUID(), 0);
        if (added)
            it->second = unit->getPower();
        return it->second;
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](const UnitPtr& a, const UnitPtr& b) {
        const bool aAtTier = a->getTier() == tier, bAtTier = b->getTier() == tier;
        if (aAtTier != bAtTier)
            return aAtTier;
        const auto aTier = static_cast<uint32_t>(a->getTier()), bTier = static_cast<uint32_t>(b->getTier());
        if (aTier != bTier)
            return aTier > bTier;
        if (a->isLocked() != b->isLocked())
            return a->isLocked();
        if (a->getLevel() != b->getLevel())
            return a->getLevel() > b->getLevel();
        const auto aMax = static_cast<uint32_t>(Unit::getMaxTier(a->getName()));
        const auto bMax = static_cast<uint32_t>(Unit::getMaxTier(b->getName()));
        if (aMax != bMax)
            return aMax > bMax;
        const uint32_t aPower = power(a), bPower = power(b);
        if (aPower != bPower)
            return aPower > bPower;
        return a->getUID() > b->getUID();
    });
}

bool isPlanCandidate(const Unit& unit, Unit::Name name, Unit::Tier tier,
                     const UnitRisingLogic::FuseSettings& settings) {
    const bool atTier = unit.getTier() == tier, atDonorTier = unit.getTier() == settings.tier;
    if (settings.isSameUnits)
        return unit.getName() == name && (atTier || atDonorTier);
    if (settings.isSameFaction && Unit::getFactionByName(unit.getName()) != Unit::getFactionByName(name))
        return false;
    if (settings.autoFuseMaxLevel != 0)
        return atTier || atDonorTier;
    return atTier || (atDonorTier && !unit.isLocked() && Unit::getMaxTier(unit.getName()) < kHighTier);
}

// Donors from the weak end of the candidates; fewer than needed when one stops the choice.
std::vector<UnitPtr> chooseDonors(const std::vector<UnitPtr>& candidates,
                                  const UnitRisingLogic::FuseSettings& settings,
                                  const std::set<uint32_t>& defence) {
    std::vector<UnitPtr> donors;
    for (uint32_t k = 1; k <= settings.count && k <= candidates.size(); ++k) {
        const UnitPtr& unit = candidates[candidates.size() - k];
        if (unit->isLocked() || unit->getTier() != settings.tier ||
            (settings.autoFuseMaxLevel != 0 && unit->getLevel() > settings.autoFuseMaxLevel) ||
            (!settings.isSameUnits && settings.autoFuseMaxLevel == 0 &&
             Unit::getMaxTier(unit->getName()) > kSparedAbove))
            break;
        if (defence.size() == 1 && defence.count(unit->getUID()) != 0)
            continue;
        donors.push_back(unit);
    }
    return donors;
}

} // namespace

bool UnitRisingLogic::getFuseSettings(Unit::Tier tier, FuseSettings& settings) {
    if (!VANTOR_CHECK_ENUM(Unit::Tier, tier, Unit::Tier::Num) || tier == kLastTier)
        return false;
    const plist::Elem entry = gameAPI::summon_config::getConfig(kUnitsSummonConfig)
                                  .getElem("units_fuse_settings")
                                  .getElem(Unit::tierToString(tier));
    if (!entry.isValid())
        return false;
    settings.tier = Unit::tierFromString(entry.getElem("tier").getString(""));
    const int64_t count = entry.getElem("count").getInt64(0);
    settings.count = count > 0 ? static_cast<uint32_t>(std::min<int64_t>(count, UINT32_MAX)) : 0;
    settings.isSameUnits = entry.getElem("is_same_units").getBool(false);
    settings.isSameFaction = entry.getElem("is_same_faction").getBool(true);
    const int64_t maxLevel = entry.getElem("auto_fuse_max_level").getInt64(0);
    settings.autoFuseMaxLevel =
        maxLevel > 0 ? static_cast<uint32_t>(std::min<int64_t>(maxLevel, UINT32_MAX)) : 0;
    if (settings.tier <= kLastTier && settings.count != 0)
        return true;
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid rising params!", "For tier: '%s'", Unit::tierToString(tier));
    return false;
}

UnitRisingLogic::DonorsRequirement UnitRisingLogic::getDonorsRequirement(Unit::Name name, Unit::Tier tier) {
    DonorsRequirement requirement;
    if (!VANTOR_CHECK_ENUM(Unit::Name, name, Unit::Name::Num) ||
        !VANTOR_CHECK_ENUM(Unit::Tier, tier, Unit::Tier::Num))
        return requirement;
    FuseSettings settings;
    if (tier == Unit::Tier::Common || tier >= Unit::getMaxTier(name) || !getFuseSettings(tier, settings))
        return requirement;
    requirement.faction = settings.isSameFaction ? Unit::getFactionByName(name) : Unit::Faction::Num;
    requirement.tier = settings.tier;
    requirement.count = settings.count;
    requirement.name = settings.isSameUnits ? name : Unit::Name::Num;
    return requirement;
}

bool UnitRisingLogic::canRiseTier(uint32_t uid) const {
    const UnitPtr unit = findUnit(uid);
    return unit && unit->getTier() < Unit::getMaxTier(unit->getName());
}

bool UnitRisingLogic::isRisable(uint32_t uid) const {
    const UnitPtr unit = findUnit(uid);
    return unit && unit->getTier() != Unit::Tier::Common && canRiseTier(uid);
}

std::vector<uint32_t> UnitRisingLogic::getDonorCandidates(uint32_t uid) const {
    std::vector<uint32_t> candidates;
    const UnitPtr target = findUnit(uid);
    if (!target)
        return candidates;
    const DonorsRequirement requirement = getDonorsRequirement(target->getName(), target->getTier());
    for (const UnitPtr& unit : ownedUnits())
        if (unit->getUID() != uid && meets(*unit, requirement))
            candidates.push_back(unit->getUID());
    return candidates;
}

uint32_t UnitRisingLogic::getRiseState(uint32_t uid) const {
    if (!isRisable(uid))
        return 0;
    const UnitPtr unit = findUnit(uid);
    const uint32_t needed = getDonorsRequirement(unit->getName(), unit->getTier()).count;
    const std::vector<uint32_t> candidates = getDonorCandidates(uid);
    if (needed == 0 || candidates.size() < needed)
        return 0;
    const auto locked =
        static_cast<size_t>(std::count_if(candidates.begin(), candidates.end(), [](uint32_t donor) {
            const UnitPtr candidate = findUnit(donor);
            return candidate && candidate->isLocked();
        }));
    return candidates.size() - locked < needed ? 2 : 1;
}

bool UnitRisingLogic::canRise(uint32_t uid, const std::vector<uint32_t>& donorUids) const {
    if (!isRisable(uid))
        return false;
    const UnitPtr unit = findUnit(uid);
    const uint32_t needed = getDonorsRequirement(unit->getName(), unit->getTier()).count;
    if (needed == 0 || needed != donorUids.size())
        return false;
    std::vector<uint32_t> sorted = donorUids;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        TOLMAR_SOFT_ASSERT(!"There are duplicates in donor UIDs!");
        return false;
    }
    const std::vector<uint32_t> candidates = getDonorCandidates(uid);
    for (uint32_t donor : donorUids)
        if (std::find(candidates.begin(), candidates.end(), donor) == candidates.end() ||
            !canLeaveDefence(donor))
            return false;
    return true;
}

void UnitRisingLogic::_rise(uint32_t uid, const std::vector<uint32_t>& donorUids) {
    const UnitPtr unit = findUnit(uid);
    unit->setTier(nextTier(unit->getTier()));
    UnitResetAndFireLogic* refunds = getUnitResetAndFireLogic();
    for (uint32_t donor : donorUids) {
        if (battle::api::FormationsLogic* formations = battle::api::FormationsLogic::get())
            formations->removeUnit(donor);
        if (refunds)
            refunds->_refundUnit(donor);
        PlayerProfile::getUnitsInventory().removeUnit(donor);
    }
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UpgradeUnitTier, 1, 0);
    gameAPI::QuestEvent::notifyUnitsSummoned(unit->getName(), static_cast<uint32_t>(unit->getTier()), 1);
    if (quests::api::QuestsLogic* quests = quests::api::QuestsLogic::get())
        quests->onUnitLevelUp(unit->getLevel(), static_cast<int>(unit->getTier()));
    protocol::action_fuseUnits(uid, donorUids);
}

void UnitRisingLogic::risesApplied(uint32_t rises, uint32_t payload) {
    gameAPI::protocol::flushUserActions();
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::SummonUnit, rises, 0);
    markUnitsChanged();
    PlayerProfile::getUnitsInventory().getRecommendedForLevelUp(false);
    event::send<game_event::Id::UnitsRisen>(payload);
}

bool UnitRisingLogic::rise(uint32_t uid, const std::vector<uint32_t>& donorUids) {
    if (!VANTOR_CHECK(canRise(uid, donorUids)))
        return false;
    PlayerProfile::getUnitsInventory().resetCaches();
    _rise(uid, donorUids);
    risesApplied(1, uid);
    return true;
}

bool UnitRisingLogic::canRise(const std::vector<AutoRiseInfo>& infos) const {
    // A uid in two entries would rise twice or rise after it was spent.
    std::vector<uint32_t> uids;
    for (const AutoRiseInfo& info : infos) {
        uids.push_back(info.target);
        uids.insert(uids.end(), info.donors.begin(), info.donors.end());
    }
    std::sort(uids.begin(), uids.end());
    return std::adjacent_find(uids.begin(), uids.end()) == uids.end() &&
           std::all_of(infos.begin(), infos.end(),
                       [this](const AutoRiseInfo& info) { return canRise(info.target, info.donors); });
}

bool UnitRisingLogic::rise(const std::vector<AutoRiseInfo>& infos) {
    if (!VANTOR_CHECK(canRise(infos)))
        return false;
    PlayerProfile::getUnitsInventory().resetCaches();
    for (const AutoRiseInfo& info : infos)
        _rise(info.target, info.donors);
    risesApplied(static_cast<uint32_t>(infos.size()), 0);
    return true;
}

void UnitRisingLogic::collectUnitsForAutoRise() {
    ++mCollectCount;
    mAutoRiseInfos.clear();
    if (!PlayerProfile::getInstance())
        return;
    std::set<uint32_t> used;
    std::set<uint32_t> defence;
    if (const auto* arena = rating_arena::api::RatingArenaBattleLogic::get())
        for (const auto& entry : arena->getDefenceFormation().getUnits())
            defence.insert(entry.second);
    const std::vector<UnitPtr>& owned = ownedUnits();
    for (int n = static_cast<int>(kLastTier); n >= static_cast<int>(getMinRisableTier()); --n) {
        const auto tier = static_cast<Unit::Tier>(n);
        FuseSettings settings;
        if (!getFuseSettings(tier, settings))
            continue;
        for (int i = 0; i < static_cast<int>(Unit::Name::Num); ++i) {
            const auto name = static_cast<Unit::Name>(i);
            const Unit::Tier maxTier = Unit::getMaxTier(name);
            if (tier >= maxTier)
                continue;
            size_t limit = kNoLimit;
            if (tier == kGuardedTier && maxTier >= kHighTier) {
                const bool ownsHigher = std::any_of(owned.begin(), owned.end(), [name](const UnitPtr& unit) {
                    return unit->getName() == name && unit->getTier() > kGuardedTier;
                });
                if (ownsHigher)
                    continue;
                limit = 1;
            }
            std::vector<UnitPtr> candidates;
            for (const UnitPtr& unit : owned)
                if (used.count(unit->getUID()) == 0 && isPlanCandidate(*unit, name, tier, settings))
                    candidates.push_back(unit);
            const size_t rises = std::min<size_t>(candidates.size() / (size_t{settings.count} + 1), limit);
            if (rises == 0)
                continue;
            sortCandidates(candidates, tier);
            for (size_t r = 0; r < rises && !candidates.empty(); ++r) {
                const UnitPtr target = candidates.front();
                if (target->getTier() != tier || tier >= Unit::getMaxTier(target->getName()))
                    break;
                std::vector<UnitPtr> donors(candidates.begin() + 1, candidates.end());
                const std::vector<UnitPtr> chosen = chooseDonors(donors, settings, defence);
                if (chosen.size() < settings.count)
                    break;
                AutoRiseInfo info{target->getUID(), {}};
                for (const UnitPtr& donor : chosen) {
                    info.donors.push_back(donor->getUID());
                    defence.erase(donor->getUID());
                }
                used.insert(info.target);
                used.insert(info.donors.begin(), info.donors.end());
                std::erase_if(candidates,
                              [&used](const UnitPtr& unit) { return used.count(unit->getUID()) != 0; });
                mAutoRiseInfos.push_back(std::move(info));
            }
        }
    }
}

} // namespace units_logic::api
