#include "sources/Features/Battle/UI/KRU/KRUFormationAutoSelect.h"

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"
#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"
#include "sources/Features/Battle/Api/Battlefield.h"

#include <algorithm>
#include <map>
#include <vector>

namespace battle::ui {

namespace {

// The current level and tier.
constexpr uint32_t kOwnLevel = 0;
constexpr auto kOwnUnitTier = gameAPI::Unit::Tier::Num;
constexpr auto kOwnCommanderTier = gameAPI::Commander::Tier::Num;

std::vector<const gameAPI::Unit*> strongestUnits(const gameAPI::Squad& squad) {
    std::vector<const gameAPI::Unit*> units;
    for (const gameAPI::EquippedUnitWithState& entry : squad.equippedUnits())
        units.push_back(&entry.getUnit());
    // Each power once per uid: the sort compares many pairs.
    std::map<uint32_t, uint32_t> power;
    for (const gameAPI::Unit* unit : units)
        power.emplace(unit->getUID(), unit->getPower(kOwnLevel, kOwnUnitTier));
    std::stable_sort(units.begin(), units.end(), [&](const gameAPI::Unit* a, const gameAPI::Unit* b) {
        return power[a->getUID()] > power[b->getUID()];
    });
    std::vector<const gameAPI::Unit*> kept;
    for (const gameAPI::Unit* unit : units) {
        if (kept.size() == kAutoSelectMaxUnits)
            break;
        if (std::none_of(kept.begin(), kept.end(),
                         [unit](const gameAPI::Unit* other) { return other->getName() == unit->getName(); }))
            kept.push_back(unit);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const gameAPI::Unit* a, const gameAPI::Unit* b) {
        return gameAPI::Unit::getTypeByName(a->getName()) < gameAPI::Unit::getTypeByName(b->getName());
    });
    return kept;
}

gameAPI::Squad::Commanders strongestCommanders(const gameAPI::Squad& squad) {
    gameAPI::Squad::Commanders commanders;
    for (const gameAPI::Squad::CommanderPtr& commander : squad.getCommanders())
        if (commander)
            commanders.push_back(commander);
    std::map<uint32_t, uint32_t> power;
    for (const gameAPI::Squad::CommanderPtr& commander : commanders)
        power.emplace(commander->getUID(), commander->getPower(kOwnLevel, kOwnCommanderTier));
    std::stable_sort(commanders.begin(), commanders.end(),
                     [&](const gameAPI::Squad::CommanderPtr& a, const gameAPI::Squad::CommanderPtr& b) {
                         return power[a->getUID()] > power[b->getUID()];
                     });
    gameAPI::Squad::Commanders kept;
    for (const gameAPI::Squad::CommanderPtr& commander : commanders)
        if (std::none_of(kept.begin(), kept.end(), [&](const gameAPI::Squad::CommanderPtr& other) {
                return other->getName() == commander->getName();
            }))
            kept.push_back(commander);
    return kept;
}

bool hasFreeCommanderSlot(const api::Battlefield& battlefield) {
    const api::Battlefield::CommanderSlots& slots = battlefield.getCommanderSlots(Team::Left);
    return std::any_of(slots.begin(), slots.end(),
                       [](const api::Battlefield::CommanderSlot& slot) { return !slot.getCommander(); });
}

bool holdsCommander(const api::Battlefield& battlefield, uint32_t uid) {
    const api::Battlefield::CommanderSlots& slots = battlefield.getCommanderSlots(Team::Left);
    return std::any_of(slots.begin(), slots.end(), [uid](const api::Battlefield::CommanderSlot& slot) {
        return slot.getCommander() && slot.getCommander()->getUID() == uid;
    });
}

} // namespace

void autoSelectFormation(api::Battlefield& battlefield, const gameAPI::Squad& squad) {
    battlefield.clearUnitSlots(Team::Left);
    if (api::BattleUnitSlotsBase* slots = battlefield.getUnitSlots()) {
        const std::vector<const gameAPI::Unit*> kept = strongestUnits(squad);
        std::vector<api::BattleUnitSlot>& places = slots->getSlots(Team::Left);
        for (size_t i = 0; i < kept.size() && i < places.size(); ++i)
            slots->setUnit(Team::Left, places[i], kept[i]);
    }
    for (const gameAPI::Squad::CommanderPtr& commander : strongestCommanders(squad)) {
        if (!hasFreeCommanderSlot(battlefield))
            break;
        if (!holdsCommander(battlefield, commander->getUID()))
            battlefield.addCommander(Team::Left, commander);
    }
}

} // namespace battle::ui
