#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"

#include <algorithm>
#include <map>

namespace units_logic::ui {
namespace {

// Units and commanders share the keys; the power cache lives for one sort.
template <class T, class PowerOf>
void sortStrongestFirst(std::vector<std::shared_ptr<T>>& list, const PowerOf& powerOf) {
    std::map<uint32_t, uint32_t> powers;
    const auto power = [&](const T& item) {
        const auto [at, added] = powers.try_emplace(item.getUID(), 0);
        if (added)
            at->second = powerOf(item);
        return at->second;
    };
    std::sort(list.begin(), list.end(), [&](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
        const uint32_t powerA = power(*a);
        const uint32_t powerB = power(*b);
        if (powerA != powerB)
            return powerA > powerB;
        if (a->getTier() != b->getTier())
            return a->getTier() > b->getTier();
        if (a->getName() != b->getName())
            return a->getName() > b->getName();
        if (a->getLevel() != b->getLevel())
            return a->getLevel() > b->getLevel();
        return a->getUID() < b->getUID();
    });
}

} // namespace

uint32_t currentPower(const gameAPI::Unit& unit) {
    return unit.getPower(0, gameAPI::Unit::Tier::Num);
}

uint32_t currentPower(const gameAPI::Commander& commander) {
    return commander.getPower(0, gameAPI::Commander::Tier::Num);
}

void sortUnits(std::vector<std::shared_ptr<gameAPI::Unit>>& units, const UnitPowerOf& powerOf) {
    sortStrongestFirst(units, powerOf);
}

void sortCommanders(std::vector<std::shared_ptr<gameAPI::Commander>>& commanders,
                    const CommanderPowerOf& powerOf) {
    sortStrongestFirst(commanders, powerOf);
}

} // namespace units_logic::ui
