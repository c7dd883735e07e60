// The equipment's inventory item element: the least of it the inventory
// lists need, a 100 × 100 element that stands for the piece. Main thread
// only; the caller owns the element it returns.
#pragma once

#include "sources/CommonApi/Equip/Equip.h"

#include <memory>

class UIElement;

namespace equip_logic::ui::lib {

constexpr float kInventoryItemSide = 100.0f;

// "EquipItem" tagged with the piece's uid; null for no piece.
UIElement* itemForInventory(std::shared_ptr<gameAPI::Equip> equip);

} // namespace equip_logic::ui::lib
