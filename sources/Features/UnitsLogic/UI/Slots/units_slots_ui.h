// The units UI library's slots forms: an inventory's holdings against its
// slots, with a "+" that sells slot packs, and the confirmation of that
// purchase. The units inventory sells the units logic's packs; another
// inventory fills the same forms with its own. Main thread only; builders
// return a new element without a parent, which the caller owns.
#pragma once

#include "sources/CommonApi/Resources/Resources.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>

class UIElement;

namespace units_logic::ui::lib {

struct SlotsPanel {
    // Shown at 0.45 of its size.
    const char* icon = "";
    const char* hintKey = "";
    size_t held = 0;
    int64_t capacity = 0;
    // The held count's drop shadow.
    bool countShadow = true;
    // The "+" exists only with it; locked until tutorial step 13 is passed.
    std::function<void()> onAdd;
};
// "SubjectsAmount": a bar of held against capacity (a capacity of 0 reads
// full with holdings, empty without), the held count and the "+".
UIElement* slotsAmountPanel(const SlotsPanel& panel, const glm::vec2& pos);

// Whom a purchase asks; every call answers the state at that time, so a
// copy may be kept.
struct SlotsSeller {
    const char* titleKey = "";
    const char* warningKey = "";
    std::function<bool()> hasMorePacks;
    // The packs, their slots and their cost (one gold entry per pack) that
    // give `needed` free slots; false when the packs on sale cannot.
    std::function<bool(unsigned needed, uint32_t& packs, uint32_t& slots, gameAPI::Resources& cost)> offer;
    std::function<bool(uint32_t packs)> canBuy;
    std::function<bool(uint32_t packs)> buy;
};
// The confirmation of the packs that give `needed` free slots, or the
// no-more-slots toast; its Buy asks the seller again.
void showBuySlotsPopup(const SlotsSeller& seller, bool warning, unsigned needed);

// The units inventory's panel and purchase over the units logic's packs.
UIElement* unitsAmountPanel(const glm::vec2& pos);
void showBuyUnitSlotsPopup(bool warning, unsigned needed);

} // namespace units_logic::ui::lib
