#include "sources/Features/Battle/Api/BattleUnitSlots/RecordSlots.h"

#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

const gameAPI::Unit* RecordSlots::unitIn(const BattleUnitSlot& slot) {
    const gameAPI::Unit& unit = slot.getUnitName();
    return unit.getUID() != 0 ? &unit : nullptr;
}

bool RecordSlots::addUnit(Team team, const gameAPI::Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    for (BattleUnitSlot& slot : getSlots(team)) {
        if (!unitIn(slot)) {
            setUnit(team, slot, unit);
            return true;
        }
    }
    return false;
}

BattleUnitSlot* RecordSlots::findSlotOfUnit(Team team, const gameAPI::Unit& unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return nullptr;
    for (BattleUnitSlot& slot : getSlots(team)) {
        if (const gameAPI::Unit* held = unitIn(slot); held && held->getUID() == unit.getUID())
            return &slot;
    }
    return nullptr;
}

std::vector<uint64_t> RecordSlots::getFormation() {
    std::vector<uint64_t> formation;
    for (const BattleUnitSlot& slot : getSlots(Team::Left)) {
        if (const gameAPI::Unit* unit = unitIn(slot))
            formation.push_back(uint64_t(unit->getUID()) << 32 | uint32_t(slot.index));
    }
    return formation;
}

} // namespace battle::api
