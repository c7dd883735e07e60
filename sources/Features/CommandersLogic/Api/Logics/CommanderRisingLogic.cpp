#include "sources/Features/CommandersLogic/Api/Logics/CommanderRisingLogic.h"

#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/CommonApi/Units/units_changed.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/proto_enum.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/FormationsLogic.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/Api/commanders_configs.h"
#include "sources/Features/CommandersLogic/Api/commanders_logic_protocol.h"
#include "sources/Features/WarBase/Api/Buildings/GeneratingBuilding.h"
#include "sources/Profile/PlayerProfile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

namespace commanders_logic::api {
namespace {

using gameAPI::Commander;
using Name = Commander::Name;
using Tier = Commander::Tier;
using Faction = gameAPI::Unit::Faction;
using CommanderPtr = std::shared_ptr<Commander>;

// The tier an "epic_plus" commander rises from; only the best of a name may
// be an auto-rise target there.
constexpr Tier kEpicPlus = Tier(4);

uint64_t gPowerComputations = 0;

// Each commander's power computed once for the life of the memo.
class PowerMemo {
public:
    uint32_t operator()(const Commander& commander) {
        const auto [at, added] = mPowers.try_emplace(commander.getUID(), 0);
        if (added) {
            at->second = commander.getPower(0, Tier::Num);
            ++gPowerComputations;
        }
        return at->second;
    }

private:
    std::unordered_map<uint32_t, uint32_t> mPowers;
};

std::vector<CommanderPtr> commandersOf(const std::vector<uint32_t>& uids) {
    std::vector<CommanderPtr> found;
    for (uint32_t uid : uids)
        if (CommanderPtr commander = PlayerProfile::getCommander(uid, true))
            found.push_back(std::move(commander));
    return found;
}

bool matches(const Commander& donor, const CommanderRisingLogic::DonorSlot& slot) {
    return donor.getTier() == slot.tier && (slot.name == Name::Num || donor.getName() == slot.name) &&
           (slot.faction == Faction::Num || Commander::getFactionByName(donor.getName()) == slot.faction);
}

// The academy's highest tier; false without the war base.
bool academyMaxTier(uint32_t& academyLevel, Tier& tier) {
    if (!configs::getAcademyLevel(academyLevel))
        return false;
    tier = war_base::api::MilitaryAcademyBuilding::getCommanderMaxTier(academyLevel);
    return true;
}

} // namespace

CommanderRisingLogic::RisingParams CommanderRisingLogic::getRisingParams(Name name, Tier tier) {
    if (!VANTOR_CHECK_ENUM(Commander::Name, name, Name::Num) ||
        !VANTOR_CHECK_ENUM(Commander::Tier, tier, Tier::Num))
        return {};
    if (tier >= Commander::getMaxTier(name))
        return {};
    const plist::Elem settings = configs::remoteConfig(configs::kCommandersSummonConfig)
                                     .getElem("commanders_fuse_settings")
                                     .getElem(Commander::tierToString(tier));
    if (!settings.isValid())
        return {};
    const Tier donorTier = Commander::tierFromString(settings.getElem("tier").getString(""));
    const int64_t count = settings.getElem("count").getInt64(0);
    if (donorTier >= Tier::Num || count < 1) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid rising params!", "For tier: '%s'", Commander::tierToString(tier));
        return {};
    }
    DonorRequirement requirement;
    requirement.name = settings.getElem("is_same_commanders").getBool(false) ? name : Name::Num;
    requirement.tier = donorTier;
    requirement.faction =
        settings.getElem("is_same_faction").getBool(true) ? Commander::getFactionByName(name) : Faction::Num;
    requirement.autoFuseMaxLevel = static_cast<uint32_t>(
        std::clamp<int64_t>(settings.getElem("auto_fuse_max_level").getInt64(0), 0, UINT32_MAX));
    requirement.count = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
    return {{requirement}, requirement.count};
}

CommanderRisingLogic::ResultCode CommanderRisingLogic::checkRise(uint32_t uid, bool checkAcademy) const {
    const CommanderPtr commander = PlayerProfile::getCommander(uid, false);
    if (!commander)
        return ResultCode::CommanderNotFound;
    // The last tier has nowhere to rise to, whatever the configs say.
    if (static_cast<int>(commander->getTier()) + 1 >= static_cast<int>(Tier::Num) ||
        getRisingParams(commander->getName(), commander->getTier()).empty())
        return ResultCode::CannotRise;
    if (!checkAcademy)
        return ResultCode::Ok;
    uint32_t academyLevel = 0;
    Tier maxTier = Tier::Common;
    if (!academyMaxTier(academyLevel, maxTier))
        return ResultCode::Ok;
    if (academyLevel == 0 || commander->getTier() >= maxTier)
        return ResultCode::AcademyLevelTooLow;
    return ResultCode::Ok;
}

bool CommanderRisingLogic::isRisable(uint32_t uid, bool checkAcademy) const {
    return checkRise(uid, checkAcademy) == ResultCode::Ok;
}

std::vector<CommanderPtr>
CommanderRisingLogic::_collectDonors(const std::vector<CommanderPtr>& pool, const Commander& target,
                                     const RisingParams& params,
                                     const std::unordered_set<uint32_t>& excludedUIDs, bool sameCommanderOnly,
                                     bool autoMode, bool withLocked) {
    std::vector<CommanderPtr> donors;
    for (const CommanderPtr& commander : pool) {
        const uint32_t uid = commander->getUID();
        if (uid == target.getUID() || excludedUIDs.count(uid) > 0 || (commander->isLocked() && !withLocked))
            continue;
        const bool sameName = commander->getName() == target.getName();
        for (const DonorRequirement& requirement : params.requirements) {
            if (commander->getTier() != requirement.tier ||
                (requirement.faction != Faction::Num &&
                 Commander::getFactionByName(commander->getName()) != requirement.faction))
                continue;
            bool passes = false;
            if (autoMode && requirement.autoFuseMaxLevel == 0)
                passes = sameName;
            else if (autoMode && commander->getLevel() > requirement.autoFuseMaxLevel)
                passes = false;
            else if (!autoMode && sameCommanderOnly && !sameName)
                passes = false;
            else
                passes = requirement.name == Name::Num || commander->getName() == requirement.name;
            if (passes)
                donors.push_back(commander);
        }
    }
    return donors;
}

std::vector<uint32_t> CommanderRisingLogic::getDonorCandidates(uint32_t uid) const {
    const CommanderPtr commander = PlayerProfile::getCommander(uid, true);
    if (!commander)
        return {};
    return getDonorCandidates(uid, getRisingParams(commander->getName(), commander->getTier()));
}

std::vector<uint32_t> CommanderRisingLogic::getDonorCandidates(uint32_t uid,
                                                               const RisingParams& params) const {
    return _candidateUids(uid, params, false);
}

std::vector<uint32_t> CommanderRisingLogic::getDonorCandidatesWithLocked(uint32_t uid) const {
    const CommanderPtr commander = PlayerProfile::getCommander(uid, true);
    if (!commander)
        return {};
    return _candidateUids(uid, getRisingParams(commander->getName(), commander->getTier()), true);
}

std::vector<uint32_t> CommanderRisingLogic::_candidateUids(uint32_t uid, const RisingParams& params,
                                                           bool withLocked) const {
    const CommanderPtr commander = PlayerProfile::getCommander(uid, true);
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    std::vector<uint32_t> uids;
    if (!commander || !inventory)
        return uids;
    for (const CommanderPtr& donor :
         _collectDonors(inventory->getCommanders(), *commander, params, {}, false, false, withLocked))
        uids.push_back(donor->getUID());
    return uids;
}

bool CommanderRisingLogic::hasEnoughDonors(uint32_t uid) const {
    const CommanderPtr commander = PlayerProfile::getCommander(uid, true);
    if (!commander)
        return false;
    const RisingParams params = getRisingParams(commander->getName(), commander->getTier());
    return !params.empty() &&
           getDonorCandidates(uid, params).size() >= static_cast<size_t>(std::max(params.totalCount, 0));
}

CommanderRisingLogic::DonorSlots
CommanderRisingLogic::matchDonors(const RisingParams& params, const std::vector<uint32_t>& donorUIDs) const {
    std::vector<CommanderPtr> pool = commandersOf(donorUIDs);
    DonorSlots result;
    for (const DonorRequirement& requirement : params.requirements) {
        for (int32_t i = 0; i < requirement.count; ++i) {
            DonorSlot slot{requirement.name, requirement.tier, requirement.faction,
                           requirement.autoFuseMaxLevel, 0};
            const auto found = std::find_if(pool.begin(), pool.end(), [&slot](const CommanderPtr& donor) {
                return matches(*donor, slot);
            });
            if (found != pool.end()) {
                slot.uid = (*found)->getUID();
                pool.erase(found);
            } else {
                ++result.missing;
            }
            result.slots.push_back(slot);
        }
    }
    return result;
}

CommanderRisingLogic::RisingParams
CommanderRisingLogic::getMissingRequirements(const DonorSlots& slots) const {
    RisingParams missing;
    for (const DonorSlot& slot : slots.slots) {
        if (slot.uid != 0)
            continue;
        missing.requirements.push_back({slot.name, slot.tier, slot.faction, slot.autoFuseMaxLevel, 1});
        ++missing.totalCount;
    }
    return missing;
}

CommanderRisingLogic::ResultCode CommanderRisingLogic::canRise(uint32_t uid,
                                                               const std::vector<uint32_t>& donorUIDs) const {
    const ResultCode check = checkRise(uid, true);
    if (check != ResultCode::Ok)
        return check;
    const CommanderPtr commander = PlayerProfile::getCommander(uid, true);
    if (matchDonors(getRisingParams(commander->getName(), commander->getTier()), donorUIDs).missing > 0)
        return ResultCode::DonorsNotSuitable;
    std::vector<uint32_t> sorted = donorUIDs;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        TOLMAR_SOFT_ASSERT(!"There are duplicates in donor UIDs!");
        return ResultCode::DuplicateDonors;
    }
    const std::vector<uint32_t> candidates = getDonorCandidates(uid);
    for (uint32_t donor : donorUIDs)
        if (std::find(candidates.begin(), candidates.end(), donor) == candidates.end())
            return ResultCode::DonorsNotSuitable;
    return ResultCode::Ok;
}

bool CommanderRisingLogic::isRiseAllowed(uint32_t uid, const std::vector<uint32_t>& donorUIDs) const {
    return canRise(uid, donorUIDs) == ResultCode::Ok;
}

bool CommanderRisingLogic::canRise(const std::vector<RiseInfo>& infos) const {
    // Entries are checked against the state before the batch, so a commander
    // serving twice would pass each check and be consumed twice.
    std::unordered_set<uint32_t> used;
    for (const RiseInfo& info : infos) {
        if (!used.insert(info.uid).second)
            return false;
        for (uint32_t donor : info.donorUIDs)
            if (!used.insert(donor).second)
                return false;
    }
    return std::all_of(infos.begin(), infos.end(), [this](const RiseInfo& info) {
        return canRise(info.uid, info.donorUIDs) == ResultCode::Ok;
    });
}

void CommanderRisingLogic::_applyRise(uint32_t uid, const std::vector<uint32_t>& donorUIDs) {
    const CommanderPtr commander = PlayerProfile::getCommander(uid, true);
    commander->setTier(Tier(static_cast<int>(commander->getTier()) + 1));
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    for (uint32_t donor : donorUIDs) {
        if (battle::api::FormationsLogic* formations = battle::api::FormationsLogic::get())
            formations->removeCommander(donor);
        if (CommanderResetLogic* reset = getCommanderResetLogic())
            reset->refundLevels(donor);
        inventory->removeCommander(donor);
    }
    gameAPI::QuestEvent::notify(gameAPI::QuestEvent::Type::UpgradeCommanderTier, 1, 0);
    gameAPI::QuestEvent::notifyCommandersSummoned(commander->getName(),
                                                  static_cast<uint32_t>(commander->getTier()), 1);
    gameAPI::QuestEvent::notifyCommanderSummonCount(1);
    protocol::action_fuseCommanders(uid, donorUIDs);
}

void CommanderRisingLogic::_finishRises() {
    gameAPI::protocol::flushUserActions();
    collectCommandersForAutoRise();
    units_logic::api::markUnitsChanged();
}

bool CommanderRisingLogic::rise(uint32_t uid, const std::vector<uint32_t>& donorUIDs) {
    if (!VANTOR_CHECK(canRise(uid, donorUIDs) == ResultCode::Ok))
        return false;
    _applyRise(uid, donorUIDs);
    _finishRises();
    event::send<game_event::Id::CommanderRisen>(uid);
    return true;
}

bool CommanderRisingLogic::rise(const std::vector<RiseInfo>& infos) {
    if (!VANTOR_CHECK(canRise(infos)))
        return false;
    for (const RiseInfo& info : infos)
        _applyRise(info.uid, info.donorUIDs);
    _finishRises();
    event::send<game_event::Id::UnitsRisen>(0u);
    return true;
}

void CommanderRisingLogic::collectCommandersForAutoRise() {
    mAutoRiseList.clear();
    const std::shared_ptr<gameAPI::CommandersInventory> inventory = PlayerProfile::getCommandersInventory();
    if (!inventory)
        return;
    int startTier = 0;
    uint32_t academyLevel = 0;
    Tier maxTier = Tier::Common;
    if (academyMaxTier(academyLevel, maxTier) && academyLevel > 0)
        startTier = std::max(static_cast<int>(maxTier), 1) - 1;
    // One walk of the inventory: the commanders of each tier in uid order,
    // and the names owned above epic_plus.
    std::vector<std::vector<CommanderPtr>> byTier(static_cast<size_t>(Tier::Num));
    std::unordered_set<int> namesAboveEpicPlus;
    for (const CommanderPtr& commander : inventory->getCommanders()) {
        const int tier = static_cast<int>(commander->getTier());
        if (tier >= 0 && tier < static_cast<int>(Tier::Num))
            byTier[static_cast<size_t>(tier)].push_back(commander);
        if (commander->getTier() > kEpicPlus)
            namesAboveEpicPlus.insert(static_cast<int>(commander->getName()));
    }
    // Powers do not change while the list is built: each is computed once for
    // every sort of the collection.
    PowerMemo powerOf;
    std::unordered_set<uint32_t> used;
    for (int n = startTier; n >= 0; --n) {
        const Tier tier = Tier(n);
        std::vector<CommanderPtr> candidates;
        for (const CommanderPtr& c : byTier[static_cast<size_t>(n)])
            if (used.count(c->getUID()) == 0)
                candidates.push_back(c);
        if (candidates.empty())
            continue;
        std::sort(candidates.begin(), candidates.end(),
                  [&powerOf](const CommanderPtr& a, const CommanderPtr& b) {
                      if (a->getLevel() != b->getLevel())
                          return a->getLevel() > b->getLevel();
                      const uint32_t powerA = powerOf(*a);
                      const uint32_t powerB = powerOf(*b);
                      return powerA != powerB ? powerA > powerB : a->getUID() > b->getUID();
                  });
        if (tier == kEpicPlus) {
            std::unordered_set<int> seenNames;
            std::erase_if(candidates, [&seenNames, &namesAboveEpicPlus](const CommanderPtr& c) {
                const int name = static_cast<int>(c->getName());
                const bool repeated = !seenNames.insert(name).second;
                return repeated || namesAboveEpicPlus.count(name) > 0;
            });
        }
        // The rules of a tier depend on the name only: read once per name.
        std::array<std::optional<RisingParams>, static_cast<size_t>(Name::Num)> paramsOfName;
        for (const CommanderPtr& candidate : candidates) {
            if (used.count(candidate->getUID()) > 0)
                continue;
            std::optional<RisingParams>& cached = paramsOfName[static_cast<size_t>(candidate->getName())];
            if (!cached)
                cached = getRisingParams(candidate->getName(), tier);
            const RisingParams& params = *cached;
            if (params.empty())
                continue;
            // Donors have their requirement's tier: with one requirement only
            // that tier's commanders need a look.
            const std::vector<CommanderPtr>& pool =
                params.requirements.size() == 1 ? byTier[static_cast<size_t>(params.requirements[0].tier)]
                                                : inventory->getCommanders();
            std::vector<CommanderPtr> remaining = _collectDonors(pool, *candidate, params, used, false, true);
            if (remaining.size() < static_cast<size_t>(params.totalCount))
                continue;
            std::sort(remaining.begin(), remaining.end(),
                      [&powerOf](const CommanderPtr& a, const CommanderPtr& b) {
                          const uint32_t powerA = powerOf(*a);
                          const uint32_t powerB = powerOf(*b);
                          return powerA != powerB ? powerA < powerB : a->getUID() < b->getUID();
                      });
            std::vector<uint32_t> picked;
            for (const DonorRequirement& requirement : params.requirements) {
                for (int32_t i = 0; i < requirement.count; ++i) {
                    const auto found = std::find_if(
                        remaining.begin(), remaining.end(),
                        [&requirement](const CommanderPtr& d) { return d->getTier() == requirement.tier; });
                    if (found == remaining.end())
                        break;
                    picked.push_back((*found)->getUID());
                    remaining.erase(found);
                }
            }
            if (picked.size() < static_cast<size_t>(params.totalCount))
                continue;
            used.insert(candidate->getUID());
            used.insert(picked.begin(), picked.end());
            mAutoRiseList.push_back({candidate->getUID(), std::move(picked)});
        }
    }
}

uint64_t CommanderRisingLogic::testing::powerComputations() {
    return gPowerComputations;
}

} // namespace commanders_logic::api
