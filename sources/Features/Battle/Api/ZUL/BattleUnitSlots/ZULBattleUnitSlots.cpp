#include "sources/Features/Battle/Api/ZUL/BattleUnitSlots/ZULBattleUnitSlots.h"

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"

#include <algorithm>
#include <set>

namespace battle::api {

ZULBattleUnitSlots::ZULBattleUnitSlots(ZULBattlefield* battlefield)
    : RecordSlots(battlefield), mZUL(battlefield) {}

void ZULBattleUnitSlots::reset() {
    mSlotsLeft.clear();
    mSlotsRight.clear();
    const BattleContext* context = mZUL->getContext();
    const float roadLength = float(context ? context->getRoadLength() : BattleContext::kDefaultRoadLength);
    const auto build = [](std::vector<BattleUnitSlot>& slots, unsigned count, float x, Team team) {
        for (unsigned j = 0; j < count; ++j)
            slots.emplace_back(int32_t(j + 1), x, float(j % 3) * 50.0f, team);
    };
    build(mSlotsLeft, zul_getNumUnitsForBattle(), 0, Team::Left);
    build(mSlotsRight, zul_getEnemyFormationSize(), roadLength, Team::Right);
}

unsigned ZULBattleUnitSlots::countFilled(Team team) const {
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    return unsigned(std::count_if(slots.begin(), slots.end(),
                                  [](const BattleUnitSlot& slot) { return unitIn(slot) != nullptr; }));
}

bool ZULBattleUnitSlots::isComplete(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const unsigned filled = countFilled(team);
    if (filled == zul_getNumUnitsForBattle())
        return true;
    BattleContext* context = mZUL->getContext();
    if (!context)
        return false;
    const gameAPI::Squad& squad = context->getSquad(team);
    if (squad.equippedUnits().empty())
        return false;
    std::set<gameAPI::Unit::Name> kinds;
    for (const auto& record : squad.equippedUnits()) {
        if (record.getUnit().getName() != gameAPI::Unit::Name::Barricade)
            kinds.insert(record.getUnit().getName());
    }
    return filled == kinds.size();
}

void ZULBattleUnitSlots::setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team))
        return;
    if (unit && unit->getName() == gameAPI::Unit::Name::Barricade)
        return;
    slot.setUnit(nullptr);
    if (!unit)
        return;
    BattleContext* context = mZUL->getContext();
    const gameAPI::EquippedUnitWithState* record =
        context ? context->getSquad(team).getUnit(unit->getUID()) : nullptr;
    // The slot keeps the squad's record, which lives as long as the battle.
    if (!TOLMAR_SOFT_ASSERT_MSG(record, "unit uid %u is not in the squad", unit->getUID()))
        return;
    slot.setUnit(record);
    mZUL->notifySlotUnit(true, &record->getUnit());
}

bool ZULBattleUnitSlots::removeUnit(Team team, const gameAPI::Unit& unit) {
    BattleUnitSlot* slot = findSlotOfUnit(team, unit);
    if (!slot)
        return false;
    const gameAPI::Unit* removed = &slot->getUnit()->getUnit();
    slot->setUnit(nullptr);
    mZUL->notifySlotUnit(false, removed);
    return true;
}

unsigned ZULBattleUnitSlots::getPower(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return 0;
    unsigned power = 0;
    for (const BattleUnitSlot& slot : getSlots(team)) {
        if (unitIn(slot))
            power += slot.getUnit()->getUnit().getPower();
    }
    return power;
}

bool ZULBattleUnitSlots::hasEmptySlot(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    return std::any_of(slots.begin(), slots.end(), [](const BattleUnitSlot& slot) { return !unitIn(slot); });
}

} // namespace battle::api
