#include "sources/Features/Battle/Api/VYX/BattleUnitSlots/VYXBattleUnitSlots.h"

#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"

#include <algorithm>
#include <set>

namespace battle::api {
namespace {

using gameAPI::Unit;

// Factions countering each other by more than this mark the cards.
constexpr double kMatchupCoefficient = 1.1;
// Six of the player's other units doing as well take the mark away.
constexpr int kMatchupRivals = 6;

} // namespace

VYXBattleUnitSlots::VYXBattleUnitSlots(VYXBattlefield* battlefield)
    : RecordSlots(battlefield), mVYX(battlefield) {}

void VYXBattleUnitSlots::reset() {
    for (Team team : {Team::Left, Team::Right}) {
        std::vector<BattleUnitSlot>& slots = getSlots(team);
        slots.clear();
        for (int id = 1; id <= kSlotsPerTeam; ++id)
            slots.emplace_back(id, 0.0f, 0.0f, team);
    }
}

bool VYXBattleUnitSlots::isComplete(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    const auto placed = size_t(std::count_if(
        slots.begin(), slots.end(), [](const BattleUnitSlot& slot) { return unitIn(slot) != nullptr; }));
    if (placed == size_t(kSlotsPerTeam))
        return true;
    BattleContext* context = mVYX->getContext();
    if (!context)
        return false;
    std::set<Unit::Name> kinds;
    for (const gameAPI::EquippedUnitWithState& record : context->getSquad(team).equippedUnits()) {
        if (record.getUnit().getName() != Unit::Name::Barricade)
            kinds.insert(record.getUnit().getName());
    }
    return kinds.size() == placed;
}

void VYXBattleUnitSlots::setUnit(Team team, BattleUnitSlot& slot, const Unit* unit) {
    if (!BATTLE_CHECK_TEAM(team) || (unit && unit->getName() == Unit::Name::Barricade))
        return;
    slot.setUnit(nullptr);
    if (!unit)
        return;
    BattleContext* context = mVYX->getContext();
    const gameAPI::EquippedUnitWithState* record =
        context ? context->getSquad(team).getUnit(unit->getUID()) : nullptr;
    if (!TOLMAR_SOFT_ASSERT(record))
        return;
    slot.setUnit(record);
    mVYX->notifySlotUnitAdded(*unit);
}

bool VYXBattleUnitSlots::removeUnit(Team team, const Unit& unit) {
    BattleUnitSlot* slot = findSlotOfUnit(team, unit);
    if (!slot)
        return false;
    slot->setUnit(nullptr);
    mVYX->notifySlotUnitRemoved(unit);
    return true;
}

unsigned VYXBattleUnitSlots::getPower(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return 0;
    uint64_t power = 0;
    for (const BattleUnitSlot& slot : getSlots(team)) {
        if (unitIn(slot))
            power += slot.getUnitName().getPower();
    }
    return unsigned(std::min<uint64_t>(power, UINT32_MAX));
}

void VYXBattleUnitSlots::removeAllUnits(Team) {}

bool VYXBattleUnitSlots::hasEmptySlot(Team team) {
    if (!BATTLE_CHECK_TEAM(team))
        return false;
    const std::vector<BattleUnitSlot>& slots = getSlots(team);
    return std::any_of(slots.begin(), slots.end(), [](const BattleUnitSlot& slot) { return !unitIn(slot); });
}

bool VYXBattleUnitSlots::checkMatchup(const Unit& unit, bool advantage) {
    using Type = Unit::Type;
    const Type type = Unit::getTypeByName(unit.getName());
    const Type enemyType = type == Type::Artillery ? (advantage ? Type::Tank : Type::Infantry) : type;
    const Unit* enemy = nullptr;
    uint32_t enemyPower = 0;
    for (const BattleUnitSlot& slot : getSlots(Team::Right)) {
        const Unit& candidate = slot.getUnitName();
        if (!unitIn(slot) || Unit::getTypeByName(candidate.getName()) != enemyType)
            continue;
        const uint32_t power = candidate.getPower();
        if (!enemy || power > enemyPower) {
            enemy = &candidate;
            enemyPower = power;
        }
    }
    BattleContext* context = mVYX->getContext();
    if (!enemy || !context)
        return false;
    const Unit::Faction enemyFaction = Unit::getFactionByName(enemy->getName());
    const Unit::Faction faction = Unit::getFactionByName(unit.getName());
    const double coefficient = advantage ? Unit::getFactionBonus(faction, enemyFaction)
                                         : Unit::getFactionBonus(enemyFaction, faction);
    if (!(coefficient > kMatchupCoefficient))
        return false;
    const double power = double(unit.getPower());
    int rivals = 0;
    for (const gameAPI::EquippedUnitWithState& record : context->getSquad(Team::Left).equippedUnits()) {
        const Unit& other = record.getUnit();
        if (other.getUID() == unit.getUID() || Unit::getTypeByName(other.getName()) != type)
            continue;
        const double otherPower = double(other.getPower());
        const bool asGood =
            advantage ? coefficient * power <=
                            Unit::getFactionBonus(Unit::getFactionByName(other.getName()), enemyFaction) *
                                otherPower
                      : otherPower >= power;
        rivals += asGood ? 1 : 0;
    }
    return rivals < kMatchupRivals;
}

} // namespace battle::api
