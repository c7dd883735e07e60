// The steps of upgrading one inventory item on material lines and tokens, for
// equipment and medals alike: the worth of what is listed, the result of a
// walk, what the upgrade takes from the player, and the fill of the lists up
// to a target. Each feature keeps its own rules (which items may serve, their
// order, what comes back); these only carry them out. Main thread only.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"
#include "sources/CommonApi/saturating.h"
#include "sources/Features/EquipLogic/Api/grade_points.h"
#include "sources/Features/EquipLogic/Api/material_lines.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace equip_logic::api::item_upgrade {

template <class Item> grade_points::State stateOf(const Item& item) {
    return {static_cast<int>(item.getTier()), item.getGrade(), item.getGradePoints()};
}

// The tokens' worth plus each line's count times `worthOf(item)`, saturated.
template <class Line, class Item, class Worth>
uint32_t totalWorth(const grade_points::Tokens& kinds, const gameAPI::Resources& tokens,
                    const std::vector<Line>& lines, std::shared_ptr<Item> Line::*item, Worth worthOf) {
    uint32_t total = grade_points::tokensWorth(kinds, tokens);
    for (const Line& line : lines)
        if (line.*item)
            total =
                gameAPI::saturating::add(total, gameAPI::saturating::mul(line.count, worthOf(*(line.*item))));
    return total;
}

// Applying `value` points from `start`: the end, what rose and the price of
// the points used; `remaining` gets the points left over.
template <class Result>
Result walkResult(const grade_points::Ladder& ladder, grade_points::State start, uint32_t value,
                  uint32_t& remaining) {
    const grade_points::Walk walk = grade_points::walk(ladder, start, value);
    Result result;
    result.tier = static_cast<decltype(result.tier)>(walk.end.tier);
    result.grade = walk.end.grade;
    result.gradePoints = walk.end.points;
    result.gradeUpgraded = walk.gradeUpgraded;
    result.tierUpgraded = walk.tierUpgraded;
    result.price = grade_points::moneyPrice(ladder, start, walk.used);
    remaining = walk.remaining;
    return result;
}

template <class Item, class Result> void applyResult(Item& item, const Result& result) {
    item.setTier(result.tier);
    item.setGrade(result.grade);
    item.setGradePoints(result.gradePoints);
}

// What an upgrade spends: its price and the listed tokens, empty kinds left out.
inline gameAPI::Resources upgradeCost(const gameAPI::Resources& price, const gameAPI::Resources& tokens) {
    gameAPI::Resources cost = price;
    cost.addResources(tokens);
    cost.removeEmpty();
    return cost;
}

// Takes each line's count of its stack with `remove(uid, count)`; the
// (uid, count) of each donor in the lines' order.
template <class Line, class Item, class Remove>
std::vector<std::pair<uint32_t, uint32_t>> takeDonors(const std::vector<Line>& lines,
                                                      std::shared_ptr<Item> Line::*item, Remove remove) {
    std::vector<std::pair<uint32_t, uint32_t>> donors;
    for (const Line& line : lines) {
        const uint32_t uid = (line.*item)->getUID();
        remove(uid, line.count);
        donors.emplace_back(uid, line.count);
    }
    return donors;
}

// The candidates of `ranked` in the order `less` gives their keys, equal keys
// keeping theirs.
template <class Key, class Less>
std::vector<grade_points::Candidate> inOrder(std::vector<std::pair<Key, grade_points::Candidate>> ranked,
                                             Less less) {
    std::stable_sort(ranked.begin(), ranked.end(), less);
    std::vector<grade_points::Candidate> sorted;
    sorted.reserve(ranked.size());
    for (const auto& entry : ranked)
        sorted.push_back(entry.second);
    return sorted;
}

// One kind of item's part in a fill: its steps, its tokens (read from the
// configs only when a fill needs them), the member of a line that holds the
// item, and how the inventory finds an item by uid.
template <class Line, class Item, class Held> struct Kind {
    const grade_points::Ladder& ladder;
    grade_points::Tokens (*tokens)();
    std::shared_ptr<Item> Line::*item;
    Held held;
};

// Extends the lists from `start` towards (targetTier, targetGrade): tokens
// the player holds first, then the free items `candidates()` gives in the
// order to take; sets `price` to that of everything listed. `total(lines,
// tokens)` is the kind's worth of a listing. False, lists untouched, for an
// unreachable target; else whether the target is covered.
template <class Line, class Item, class Held, class Total, class Candidates>
bool fillToTarget(const Kind<Line, Item, Held>& kind, grade_points::State start, int targetTier,
                  uint32_t targetGrade, const gameAPI::Resources& playerHolds, std::vector<Line>& lines,
                  gameAPI::Resources& tokens, gameAPI::Resources& price, Total total, Candidates candidates) {
    uint32_t need = 0;
    if (!grade_points::pointsToTarget(kind.ladder, start, targetTier, targetGrade, need))
        return false;
    const uint32_t listed = total(lines, tokens);
    uint32_t missing = need > listed ? need - listed : 0;
    grade_points::fillTokens(kind.tokens(), playerHolds, tokens, missing);
    if (missing > 0)
        material_lines::apply(lines, kind.item, grade_points::takeMaterials(candidates(), missing),
                              kind.held);
    price = grade_points::moneyPrice(kind.ladder, start, total(lines, tokens));
    return missing == 0;
}

} // namespace equip_logic::api::item_upgrade
