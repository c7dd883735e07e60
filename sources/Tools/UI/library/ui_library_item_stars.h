// The grade stars of an item card (equipment, medals): a column at the card's
// right edge with the reached grades lit. Main thread only; the column is
// added to the card, which owns it.
#pragma once

#include <cstdint>

class UIElement;

namespace ui_lib::item_stars {

// The most grade stars a card shows.
constexpr uint32_t kMaxGradeStars = 5;

// "Stars" with a star per grade place (the item's `maxGrade`, at most
// kMaxGradeStars), those from `grade` on dimmed. With `withAdd` all
// kMaxGradeStars are built, each with a hidden green "Add", and the places
// beyond the item's hidden. The column hides when `hidden`.
void addGradeStars(UIElement* card, uint32_t grade, uint32_t maxGrade, bool withAdd, bool hidden);

} // namespace ui_lib::item_stars
