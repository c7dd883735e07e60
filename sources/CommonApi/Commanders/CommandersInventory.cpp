#include "sources/CommonApi/Commanders/CommandersInventory.h"

#include "sources/CommonApi/Commanders/commanders_logic_api.h"
#include "sources/CommonApi/model_check.h"
#include "sources/CommonApi/player_gameplay.h"
#include "sources/CommonApi/ranking_tools.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace gameAPI {
namespace commanders_inventory {

constexpr int kMaxSlots = std::numeric_limits<int>::max();
// How many of the strongest kinds the VYX gameplay proposes, and how many
// levels ahead it looks.
constexpr size_t kVyxProposals = 4;
constexpr uint32_t kVyxLevels = 5;

bool uidLess(const CommandersInventory::CommanderPtr& commander, uint32_t uid) {
    return commander->getUID() < uid;
}

uint32_t powerOf(const Commander& commander) {
    return commander.getPower(0, Commander::Tier::Num);
}

// Strongest first; ties keep the uid order, so equal powers give a stable
// answer.
void sortByPower(std::vector<CommandersInventory::CommanderPtr>& commanders, bool memoise) {
    std::unordered_map<uint32_t, uint32_t> powers;
    auto power = [&](const CommandersInventory::CommanderPtr& commander) {
        if (!memoise)
            return powerOf(*commander);
        const auto [at, added] = powers.try_emplace(commander->getUID(), 0);
        if (added)
            at->second = powerOf(*commander);
        return at->second;
    };
    std::stable_sort(commanders.begin(), commanders.end(),
                     [&](const auto& a, const auto& b) { return power(a) > power(b); });
}

using ranking_tools::firstOfEachName;

} // namespace commanders_inventory

void CommandersInventory::load(const proto_vantor::Commanders& message) {
    mCommanderSlots =
        static_cast<int>(std::min<uint32_t>(message.commander_slots(), commanders_inventory::kMaxSlots));
    loadCommanders(message.commanders());
}

void CommandersInventory::loadCommanders(
    const google::protobuf::RepeatedPtrField<proto_vantor::Commander>& commanders) {
    for (const proto_vantor::Commander& entry : commanders) {
        Commander commander;
        if (!commander.load(entry, false)) {
            TOLMAR_SOFT_ASSERT(!"Fail to load commander, skip it...");
            continue;
        }
        _addCommander(commander);
    }
}

CommandersInventory::CommanderPtr CommandersInventory::_addCommander(const Commander& commander) {
    const auto at = std::lower_bound(mCommanders.begin(), mCommanders.end(), commander.getUID(),
                                     commanders_inventory::uidLess);
    if (at != mCommanders.end() && (*at)->getUID() == commander.getUID()) {
        TOLMAR_SOFT_ASSERT(!"!Duplicate commander! Wtf?");
        return nullptr;
    }
    return *mCommanders.insert(at, std::make_shared<Commander>(commander));
}

bool CommandersInventory::addCommander(const Commander& commander) {
    if (mIsMain && static_cast<int64_t>(mCommanderSlots) < static_cast<int64_t>(mCommanders.size()) + 1)
        return TOLMAR_SOFT_ASSERT(!"Attempt to add commander to full inventory!");
    const CommanderPtr added = _addCommander(commander);
    if (!added)
        return false;
    if (mIsMain)
        commanders_logic::api::notifyCommanderObtained(added->getName());
    return true;
}

bool CommandersInventory::removeCommander(uint32_t uid) {
    const auto at =
        std::lower_bound(mCommanders.begin(), mCommanders.end(), uid, commanders_inventory::uidLess);
    if (at == mCommanders.end() || (*at)->getUID() != uid)
        return TOLMAR_SOFT_ASSERT(!"Commander not found, fail to remove it!");
    mCommanders.erase(at);
    return true;
}

CommandersInventory::CommanderPtr CommandersInventory::getCommander(uint32_t uid) const {
    const auto at =
        std::lower_bound(mCommanders.begin(), mCommanders.end(), uid, commanders_inventory::uidLess);
    return at != mCommanders.end() && (*at)->getUID() == uid ? *at : CommanderPtr();
}

std::vector<CommandersInventory::CommanderPtr>
CommandersInventory::getCommandersIf(const std::function<bool(const CommanderPtr&)>& predicate) const {
    std::vector<CommanderPtr> found;
    for (const CommanderPtr& commander : mCommanders)
        if (predicate(commander))
            found.push_back(commander);
    return found;
}

bool CommandersInventory::canAdd(uint32_t n) const {
    return !mIsMain ||
           static_cast<int64_t>(mCommanderSlots) >= static_cast<int64_t>(mCommanders.size()) + int64_t{n};
}

void CommandersInventory::addCommanderSlots(uint32_t amount) {
    if (!VANTOR_CHECK(mIsMain) || !VANTOR_CHECK_NOT_BELOW(amount, 1) || !VANTOR_CHECK_NOT_ABOVE(amount, 100))
        return;
    mCommanderSlots = mCommanderSlots > commanders_inventory::kMaxSlots - static_cast<int>(amount)
                          ? commanders_inventory::kMaxSlots
                          : mCommanderSlots + static_cast<int>(amount);
}

std::vector<CommandersInventory::CommanderPtr> CommandersInventory::_strongestOfEachName(uint32_t count) const {
    std::vector<CommanderPtr> sorted = mCommanders;
    commanders_inventory::sortByPower(sorted, true);
    std::vector<CommanderPtr> strongest = commanders_inventory::firstOfEachName(sorted);
    if (strongest.size() > count)
        strongest.resize(count);
    return strongest;
}

std::vector<Commander> CommandersInventory::getStrongestCommanders(uint32_t count) const {
    std::vector<Commander> strongest;
    strongest.reserve(std::min<size_t>(count, mCommanders.size()));
    for (const CommanderPtr& commander : _strongestOfEachName(count)) {
        Commander copy;
        if (copy.init(commander->getName(), commander->getTier(), commander->getLevel(), true))
            strongest.push_back(copy);
    }
    return strongest;
}

std::vector<Commander> CommandersInventory::getStrongestAsHeld(uint32_t count) const {
    std::vector<Commander> strongest;
    for (const CommanderPtr& commander : _strongestOfEachName(count))
        strongest.push_back(*commander);
    return strongest;
}

std::vector<uint32_t> CommandersInventory::getCommandersToLevelUp(bool useCache) {
    if (useCache && !mLevelUpUids.empty())
        return mLevelUpUids;
    mLevelUpUids.clear();
    if (player_gameplay::getType() == player_gameplay::kVYX)
        collectVyxLevelUps();
    else
        collectLevelUps();
    return mLevelUpUids;
}

void CommandersInventory::collectVyxLevelUps() {
    std::vector<CommanderPtr> sorted = mCommanders;
    commanders_inventory::sortByPower(sorted, false);
    const std::vector<CommanderPtr> kept = commanders_inventory::firstOfEachName(sorted);
    for (size_t i = 0; i < std::min(kept.size(), commanders_inventory::kVyxProposals); ++i)
        if (commanders_logic::api::canLevelUp(kept[i]->getUID(), commanders_inventory::kVyxLevels) ==
            commanders_logic::api::LevelUpOk)
            mLevelUpUids.push_back(kept[i]->getUID());
}

void CommandersInventory::collectLevelUps() {
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    uint64_t sum = 0;
    for (const CommanderPtr& commander : mCommanders) {
        if (commander->getLevel() > 1) {
            pairs.emplace_back(commander->getUID(), commander->getLevel());
            sum += commander->getLevel();
        }
    }
    if (pairs.empty())
        return;
    const float average = static_cast<float>(sum) / static_cast<float>(pairs.size());
    const auto threshold = static_cast<uint32_t>(std::floor(std::max(1.0f, average * 0.8f)));
    for (const auto& [uid, level] : pairs)
        if (level >= threshold &&
            commanders_logic::api::canLevelUp(uid, 1) == commanders_logic::api::LevelUpOk)
            mLevelUpUids.push_back(uid);
}

std::vector<CommandersInventory::CommanderPtr> CommandersInventory::getGroup(uint32_t group) const {
    std::vector<CommanderPtr> found;
    const auto it = mGroups.find(group);
    if (it == mGroups.end())
        return found;
    for (uint32_t uid : it->second) {
        if (CommanderPtr commander = getCommander(uid))
            found.push_back(std::move(commander));
    }
    return found;
}

} // namespace gameAPI
