#include "sources/Features/Battle/UI/QOR/QORArmyChoice.h"

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

namespace battle::ui {

namespace {

using api::Battlefield;
using api::BattleUnitSlot;
using Record = gameAPI::EquippedUnitWithState;
using CommanderPtr = std::shared_ptr<gameAPI::Commander>;

constexpr unsigned kMaxKinds = 7;

// Strongest first; each power computed once for the sort.
template <typename T, typename Power> void sortByPower(std::vector<T>& items, Power power) {
    std::unordered_map<uint32_t, uint32_t> powers;
    const auto of = [&](const T& item) {
        const uint32_t uid = item->getUID();
        const auto it = powers.find(uid);
        return it != powers.end() ? it->second : powers.emplace(uid, power(item)).first->second;
    };
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return of(a) > of(b); });
}

// Empties every slot but `keep` holding the unit or one of its name.
void dropTwins(api::BattleUnitSlotsBase& slots, BattleUnitSlot& keep, const gameAPI::Unit& unit) {
    for (BattleUnitSlot& slot : slots.getSlots(Team::Left)) {
        const Record* held = slot.getUnit();
        if (&slot == &keep || !held)
            continue;
        const gameAPI::Unit& other = held->getUnit();
        if (other.getUID() == unit.getUID() || other.getName() == unit.getName())
            slots.removeUnit(Team::Left, other);
    }
}

void chooseUnits(Battlefield& battlefield, const gameAPI::Squad& squad) {
    std::vector<const gameAPI::Unit*> all;
    for (const Record& record : squad.equippedUnits())
        all.push_back(&record.getUnit());
    sortByPower(all,
                [](const gameAPI::Unit* unit) { return unit->getPower(unit->getLevel(), unit->getTier()); });
    std::vector<const gameAPI::Unit*> chosen;
    for (const gameAPI::Unit* unit : all) {
        if (chosen.size() >= kMaxKinds)
            break;
        if (std::none_of(chosen.begin(), chosen.end(),
                         [unit](const gameAPI::Unit* c) { return c->getName() == unit->getName(); }))
            chosen.push_back(unit);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const gameAPI::Unit* a, const gameAPI::Unit* b) {
        return gameAPI::Unit::getTypeByName(a->getName()) < gameAPI::Unit::getTypeByName(b->getName());
    });
    api::BattleUnitSlotsBase* slots = battlefield.getUnitSlots();
    if (!slots)
        return;
    std::vector<BattleUnitSlot>& left = slots->getSlots(Team::Left);
    for (size_t j = 0; j < left.size() && j < chosen.size(); ++j) {
        dropTwins(*slots, left[j], *chosen[j]);
        slots->setUnit(Team::Left, left[j], chosen[j]);
    }
}

bool allCommanderSlotsFull(const Battlefield& battlefield) {
    const Battlefield::CommanderSlots& slots = battlefield.getCommanderSlots(Team::Left);
    return std::all_of(slots.begin(), slots.end(),
                       [](const Battlefield::CommanderSlot& slot) { return slot.getCommander() != nullptr; });
}

} // namespace

void qorAutoSelect(Battlefield& battlefield, const gameAPI::Squad& squad, bool commandersOnly) {
    battlefield.clearUnitSlots(Team::Left);
    if (!commandersOnly) {
        battlefield.clearCommanders(Team::Left);
        chooseUnits(battlefield, squad);
    }
    std::vector<CommanderPtr> commanders;
    for (const CommanderPtr& commander : squad.getCommanders())
        if (commander)
            commanders.push_back(commander);
    sortByPower(commanders, [](const CommanderPtr& commander) {
        return commander->getPower(commander->getLevel(), commander->getTier());
    });
    std::vector<CommanderPtr> chosen;
    for (const CommanderPtr& commander : commanders) {
        const auto name = commander->getName();
        if (std::any_of(chosen.begin(), chosen.end(),
                        [name](const CommanderPtr& c) { return c->getName() == name; }))
            continue;
        if (commandersOnly && battlefield.hasCommander(Team::Left, name))
            continue;
        chosen.push_back(commander);
    }
    for (const CommanderPtr& commander : chosen) {
        const Battlefield::CommanderSlots& slots = battlefield.getCommanderSlots(Team::Left);
        const bool placed =
            std::any_of(slots.begin(), slots.end(), [&](const Battlefield::CommanderSlot& slot) {
                return slot.getCommander() && slot.getCommander()->getUID() == commander->getUID();
            });
        if (!placed)
            battlefield.addCommander(Team::Left, commander);
        if (allCommanderSlotsFull(battlefield))
            break;
    }
}

bool qorHasFreeCommanderChoice(const Battlefield& battlefield, const gameAPI::Squad& squad) {
    const Battlefield::CommanderSlots& slots = battlefield.getCommanderSlots(Team::Left);
    const auto placed =
        size_t(std::count_if(slots.begin(), slots.end(), [](const Battlefield::CommanderSlot& slot) {
            return slot.getCommander() != nullptr;
        }));
    if (placed == slots.size())
        return false;
    std::set<gameAPI::Commander::Name> names;
    for (const CommanderPtr& commander : squad.getCommanders()) {
        if (!commander)
            continue;
        names.insert(commander->getName());
        if (names.size() > placed)
            return true;
    }
    return false;
}

} // namespace battle::ui
