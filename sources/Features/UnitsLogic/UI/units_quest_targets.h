// The quest markers that name a unit's target rather than an element (kind
// 7), as the units inventory and the unit info popup read them: the target
// type with its two parameters, and the lists of a unit's worn items the
// targets go by. Main thread only; lists are returned by value.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ui_quests_markers {
struct Info;
} // namespace ui_quests_markers

namespace units_logic::ui::lib {

constexpr int kUnitTargetMarker = 7;

// The target type is the object key's first field; the parameters are the
// low and the high half of its value.
struct QuestTarget {
    uint32_t type = 0;
    uint32_t first = 0;
    uint32_t second = 0;
};
QuestTarget questTarget(const ui_quests_markers::Info& info);

// A unit's worn items, each list by tier, lowest first.
enum class WornList : int {
    Equips = 0,
    UpgradableEquips = 1,
    ModifiableEquips = 2,
    Medals = 3,
    UpgradableMedals = 4,
    RisableMedals = 5,
};
// From the units logic; empty without it or for an unknown unit.
std::vector<uint32_t> wornList(uint32_t unitUid, WornList list);
// Where the lists come from: wornList, unless a caller counts or keeps them.
using WornListOf = std::function<std::vector<uint32_t>(uint32_t unitUid, WornList list)>;
// The primary list, or the fallback one when the primary is empty.
std::vector<uint32_t> wornListOr(const WornListOf& listOf, uint32_t unitUid, WornList primary,
                                 WornList fallback);

} // namespace units_logic::ui::lib
