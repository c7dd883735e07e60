#include "sources/Features/Battle/Api/KRU/BattleUnitSlots/KRUBattleUnitSlots.h"

#include "sources/Context/game_event_ids.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <algorithm>

namespace battle::api {
namespace {

bool carries(const BattleUnitSlot& slot, uint32_t uid) {
    return slot.getBattleUnit() && slot.getBattleUnit()->getUnit().getUID() == uid;
}

} // namespace

KRUBattleUnitSlots::KRUBattleUnitSlots(KRUBattlefield* battlefield)
    : BattleUnitSlotsBase(battlefield), mKRU(battlefield) {}

void KRUBattleUnitSlots::reset() {
    _createSlots();
    for (Team team : {Team::Left, Team::Right}) {
        const gameAPI::Squad& squad = mKRU->getContext()->getSquad(team);
        // A loaded formation keeps no order: by slot, so units are made (and
        // numbered) the same way every time; entries naming one slot keep
        // theirs, the last one standing.
        gameAPI::Formation::Pairs entries = squad.getFormation().getUnits();
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [slotId, uid] : entries) {
            BattleUnitSlot* slot = findSlot(team, int(slotId));
            const gameAPI::EquippedUnitWithState* record = slot ? squad.getUnit(uid) : nullptr;
            if (record)
                setUnit(team, *slot, &record->getUnit());
        }
    }
}

bool KRUBattleUnitSlots::isComplete(Team team) {
    return hasBattleUnits(team);
}

void KRUBattleUnitSlots::setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    if (BattleUnit* old = slot.getBattleUnit())
        mKRU->_removeUnitFromSlot(old, slot);
    if (!unit)
        return;
    const gameAPI::EquippedUnitWithState* record = mKRU->getContext()->getSquad(team).getUnit(unit->getUID());
    mKRU->_createUnitInSlot(record ? *record : gameAPI::EquippedUnitWithState(*unit), slot);
}

bool KRUBattleUnitSlots::addUnit(Team team, const gameAPI::Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    for (BattleUnitSlot& slot : getSlots(team)) {
        if (!slot.getBattleUnit()) {
            setUnit(team, slot, unit);
            return true;
        }
    }
    return false;
}

BattleUnitSlot* KRUBattleUnitSlots::findSlotOfUnit(Team team, const gameAPI::Unit& unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return nullptr;
    std::vector<BattleUnitSlot>& slots = getSlots(team);
    const auto it = std::find_if(slots.begin(), slots.end(),
                                 [&](const BattleUnitSlot& slot) { return carries(slot, unit.getUID()); });
    return it == slots.end() ? nullptr : &*it;
}

bool KRUBattleUnitSlots::removeUnit(Team team, const gameAPI::Unit& unit) {
    BattleUnitSlot* slot = findSlotOfUnit(team, unit);
    if (!slot)
        return false;
    mKRU->_removeUnitFromSlot(slot->getBattleUnit(), *slot);
    return true;
}

std::vector<uint64_t> KRUBattleUnitSlots::getFormation() {
    std::vector<uint64_t> formation;
    for (const BattleUnitSlot& slot : getSlots(Team::Left)) {
        if (const BattleUnit* unit = slot.getBattleUnit())
            formation.push_back(uint64_t(unit->getUnit().getUID()) << 32 | uint32_t(slot.index));
    }
    return formation;
}

unsigned KRUBattleUnitSlots::getPower(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return 0;
    unsigned power = 0;
    for (const BattleUnitSlot& slot : getSlots(team))
        power += slot.getBattleUnit() ? slot.getBattleUnit()->getPower() : 0;
    return power;
}

void KRUBattleUnitSlots::removeAllUnits(Team team) {
    if (team != Team::Left && team != Team::Right)
        return;
    for (BattleUnitSlot& slot : getSlots(team)) {
        if (BattleUnit* unit = slot.getBattleUnit())
            mKRU->_removeUnitFromSlot(unit, slot);
    }
}

bool KRUBattleUnitSlots::hasEmptySlot(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    return std::any_of(slots.begin(), slots.end(),
                       [](const BattleUnitSlot& slot) { return !slot.getBattleUnit(); });
}

const gameAPI::Unit* KRUBattleUnitSlots::_leftSquadUnitIn(const BattleUnitSlot& slot) const {
    const BattleUnit* unit = slot.getBattleUnit();
    const gameAPI::EquippedUnitWithState* record =
        unit ? mKRU->getContext()->getSquad(Team::Left).getUnit(unit->getUnit().getUID()) : nullptr;
    return record ? &record->getUnit() : nullptr;
}

void KRUBattleUnitSlots::swapUnits(BattleUnitSlot& first, BattleUnitSlot& second) {
    const gameAPI::Unit* firstUnit = _leftSquadUnitIn(first);
    const gameAPI::Unit* secondUnit = _leftSquadUnitIn(second);
    setUnit(second.team, second, firstUnit);
    setUnit(first.team, first, secondUnit);
    event::send<game_event::Id::BattleUnitsSwapped>();
}

} // namespace battle::api
