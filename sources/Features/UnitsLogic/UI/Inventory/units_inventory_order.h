// The fixed orders of the units inventory's grids: strongest first, then by
// tier, kind, level and uid. Main thread only; the lists are the caller's and
// are sorted in place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gameAPI {
class Unit;
class Commander;
} // namespace gameAPI

namespace units_logic::ui {

// A unit's or commander's power at its current level and tier. It is costly,
// so one sort asks it at most once per uid.
using UnitPowerOf = std::function<uint32_t(const gameAPI::Unit&)>;
using CommanderPowerOf = std::function<uint32_t(const gameAPI::Commander&)>;

uint32_t currentPower(const gameAPI::Unit& unit);
uint32_t currentPower(const gameAPI::Commander& commander);

// Power (unsigned), tier, kind and level descending, then uid ascending.
void sortUnits(std::vector<std::shared_ptr<gameAPI::Unit>>& units, const UnitPowerOf& powerOf);
void sortCommanders(std::vector<std::shared_ptr<gameAPI::Commander>>& commanders,
                    const CommanderPowerOf& powerOf);

} // namespace units_logic::ui
