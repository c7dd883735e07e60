// The material lines of an upgrade, for equipment and medals alike: their
// checks against the owner's inventory, the counts they take and the tokens
// as owner-action amounts. Main thread only; lines keep shared pointers to
// inventory items.
#pragma once

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Resources/Resources.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace equip_logic::api::material_lines {

// Each line names an item the inventory holds (`held(uid)`), that is not the
// target, nobody wears, no other line names, and of which it takes 1 up to
// the stack's count. The first line that is not is reported.
template <class Line, class Item, class Held>
bool valid(uint32_t targetUid, const std::vector<Line>& lines, std::shared_ptr<Item> Line::*item, Held held) {
    std::vector<uint32_t> seen;
    for (const Line& line : lines) {
        const uint32_t uid = line.*item ? (line.*item)->getUID() : 0;
        const auto stack = held(uid);
        const bool usable = stack && uid != targetUid && stack->getOnUnitId() == 0 && line.count >= 1 &&
                            line.count <= stack->getCount() &&
                            std::find(seen.begin(), seen.end(), uid) == seen.end();
        if (!usable) {
            TOLMAR_SOFT_ASSERT_MSG(!"Invalid upgrade material", "uid '%u' count '%u'", uid, line.count);
            return false;
        }
        seen.push_back(uid);
    }
    return true;
}

// The count the line of `uid` takes; 0 without one.
template <class Line, class Item>
uint32_t listedCount(const std::vector<Line>& lines, std::shared_ptr<Item> Line::*item, uint32_t uid) {
    for (const Line& line : lines)
        if (line.*item && (line.*item)->getUID() == uid)
            return line.count;
    return 0;
}

// Tops up the line of each taken uid, or appends a new line for it.
template <class Line, class Item, class Held>
void apply(std::vector<Line>& lines, std::shared_ptr<Item> Line::*item,
           const std::vector<grade_points::Take>& takes, Held held) {
    for (const grade_points::Take& take : takes) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& listed) {
            return listed.*item && (listed.*item)->getUID() == take.uid;
        });
        if (line != lines.end()) {
            line->count += take.count;
        } else {
            Line added{};
            added.*item = held(take.uid);
            added.count = take.count;
            lines.push_back(std::move(added));
        }
    }
}

inline gameAPI::resource::Amounts amountsOf(const gameAPI::Resources& resources) {
    gameAPI::resource::Amounts amounts;
    for (const gameAPI::ResourceInfo& entry : resources.entries())
        amounts.emplace_back(entry.type, entry.amount);
    return amounts;
}

} // namespace equip_logic::api::material_lines
