#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_order.h"

#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"

#include <algorithm>
#include <tuple>

namespace units_logic::ui {
namespace {

// Units and commanders share the keys, each read once per sort: power, tier,
// kind and level go down, and the uid, kept inverted, goes up.
template <class T, class PowerOf>
void sortStrongestFirst(std::vector<std::shared_ptr<T>>& list, const PowerOf& powerOf) {
    if (list.size() < 2)
        return;
    using Keys = std::tuple<uint32_t, typename T::Tier, typename T::Name, uint32_t, uint32_t>;
    struct Keyed {
        Keys keys;
        std::shared_ptr<T> item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (std::shared_ptr<T>& item : list) {
        const Keys keys{powerOf(*item), item->getTier(), item->getName(), item->getLevel(), ~item->getUID()};
        keyed.push_back({keys, std::move(item)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) { return x.keys > y.keys; });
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
