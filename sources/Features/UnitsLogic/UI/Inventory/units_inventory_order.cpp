#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"

#include <algorithm>

namespace units_logic::ui {
namespace {

// Units and commanders share the keys, each read once per sort.
template <class T, class PowerOf>
void sortStrongestFirst(std::vector<std::shared_ptr<T>>& list, const PowerOf& powerOf) {
    if (list.size() < 2)
        return;
    struct Keyed {
        uint32_t power;
        std::shared_ptr<T> item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (std::shared_ptr<T>& item : list) {
        const uint32_t power = powerOf(*item);
        keyed.push_back({power, std::move(item)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.power != y.power)
            return x.power > y.power;
        const T& a = *x.item;
        const T& b = *y.item;
        if (a.getTier() != b.getTier())
            return a.getTier() > b.getTier();
        if (a.getName() != b.getName())
            return a.getName() > b.getName();
        if (a.getLevel() != b.getLevel())
            return a.getLevel() > b.getLevel();
        return a.getUID() < b.getUID();
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].item);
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
