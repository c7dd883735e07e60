#include "sources/Features/Battle/Api/QOR/BattleUnitSlots/QORBattleUnitSlots.h"

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"

#include <algorithm>
#include <set>

namespace battle::api {
namespace {

constexpr float kSlotSpacing = 50;
constexpr unsigned kSlotRows = 3;

} // namespace

QORBattleUnitSlots::QORBattleUnitSlots(QORBattlefield* battlefield)
    : RecordSlots(battlefield), mQOR(battlefield) {}

void QORBattleUnitSlots::reset() {
    const BattleContext* context = mQOR->getContext();
    const auto roadLength = float(context ? context->getRoadLength() : BattleContext::kDefaultRoadLength);
    for (Team team : {Team::Left, Team::Right}) {
        std::vector<BattleUnitSlot>& slots = getSlots(team);
        slots.clear();
        for (unsigned j = 0; j < qor_getNumUnitsForBattle(); ++j)
            slots.emplace_back(int32_t(j + 1), team == Team::Left ? 0.0f : roadLength,
                               float(j % kSlotRows) * kSlotSpacing, team);
    }
    mOwnRecords.clear();
}

bool QORBattleUnitSlots::isComplete(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    const auto filled = unsigned(std::count_if(
        slots.begin(), slots.end(), [](const BattleUnitSlot& slot) { return unitIn(slot) != nullptr; }));
    if (filled == qor_getNumUnitsForBattle())
        return true;
    BattleContext* context = mQOR->getContext();
    if (!context)
        return false;
    std::set<gameAPI::Unit::Name> names;
    for (const gameAPI::EquippedUnitWithState& record : context->getSquad(team).equippedUnits()) {
        if (record.getUnit().getName() != gameAPI::Unit::Name::Barricade)
            names.insert(record.getUnit().getName());
    }
    return filled == names.size();
}

const gameAPI::EquippedUnitWithState* QORBattleUnitSlots::_recordOf(Team team, const gameAPI::Unit& unit) {
    if (BattleContext* context = mQOR->getContext()) {
        if (const gameAPI::EquippedUnitWithState* record = context->getSquad(team).getUnit(unit.getUID()))
            return record;
    }
    return &mOwnRecords.emplace_back(unit);
}

void QORBattleUnitSlots::setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team) || (unit && unit->getName() == gameAPI::Unit::Name::Barricade))
        return;
    // The listeners keep what they were handed for the unit it held (views
    // its packs, the spawn strip its card): they hear it go first.
    if (const gameAPI::Unit* held = unitIn(slot)) {
        slot.setUnit(nullptr);
        mQOR->_notifyRemoveSlotUnit(*held);
    }
    if (!unit)
        return;
    slot.setUnit(_recordOf(team, *unit));
    // The views keep the unit they are handed: it must be the slot's own.
    mQOR->_notifySetSlotUnit(unitIn(slot));
}

bool QORBattleUnitSlots::removeUnit(Team team, const gameAPI::Unit& unit) {
    BattleUnitSlot* slot = findSlotOfUnit(team, unit);
    if (!slot)
        return false;
    // The record outlives the slot's hold on it (the squad's or our own).
    const gameAPI::Unit* held = unitIn(*slot);
    slot->setUnit(nullptr);
    mQOR->_notifyRemoveSlotUnit(*held);
    return true;
}

unsigned QORBattleUnitSlots::getPower(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return 0;
    unsigned power = 0;
    for (const BattleUnitSlot& slot : getSlots(team)) {
        if (const gameAPI::Unit* unit = unitIn(slot))
            power += unit->getPower();
    }
    return power;
}

bool QORBattleUnitSlots::hasEmptySlot(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    return std::any_of(slots.begin(), slots.end(), [](const BattleUnitSlot& slot) { return !unitIn(slot); });
}

} // namespace battle::api
