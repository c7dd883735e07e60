// Which card of the units inventory a quest's target record names: the unit
// or commander each target type picks among the owner's, by its filters and
// its order. Main thread only; the inventories are the caller's, read only.
#pragma once

#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"
#include "sources/Features/UnitsLogic/UI/units_quest_targets.h"

#include <cstdint>

namespace gameAPI {
class UnitsInventory;
class CommandersInventory;
} // namespace gameAPI

namespace units_logic::ui {

// Target types 0 to 10 name a unit, 11 a commander.
constexpr uint32_t kLastUnitTarget = 10;
constexpr uint32_t kCommanderTarget = 11;

// The uid of the unit that target types 0 to 10 pick, 0 when none fits (or
// for another type). Each unit's power is asked once.
uint32_t findTargetUnit(const gameAPI::UnitsInventory& units, const lib::QuestTarget& target,
                        const UnitPowerOf& powerOf, const lib::WornListOf& listOf);
// The commander of highest level, then greatest power, then smallest uid; 0
// when there is none.
uint32_t findTargetCommander(const gameAPI::CommandersInventory& commanders, const CommanderPowerOf& powerOf);

} // namespace units_logic::ui
