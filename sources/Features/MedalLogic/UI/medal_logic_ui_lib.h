// The medal's inventory item element: the least of it the inventory lists
// need, a 100 × 100 element that stands for the medal. Main thread only; the
// caller owns the element it returns.
#pragma once

#include "sources/CommonApi/Medal/Medal.h"

#include <memory>

class UIElement;

namespace medal_logic::ui::lib {

constexpr float kInventoryItemSide = 100.0f;

// "MedalItem" tagged with the medal's uid; null for no medal.
UIElement* itemForInventory(std::shared_ptr<gameAPI::Medal> medal);

} // namespace medal_logic::ui::lib
