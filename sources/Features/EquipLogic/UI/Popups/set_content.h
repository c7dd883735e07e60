// What the set popups of equipment and medals share: their frame and the
// scroller of offered items, cards in rows of four under a header per unit
// type. Main thread only; the built elements belong to the popup that
// attaches them.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <functional>
#include <vector>

class PopupPage;
class UIElement;

namespace equip_logic::ui::set_content {

// One offered item: the unit type it is grouped under, its card and what a
// tap on the card does.
struct Offer {
    gameAPI::Unit::Type unitType = gameAPI::Unit::Type::Num;
    std::function<UIElement*()> createCard;
    std::function<void()> onTap;
};

// "Skin" 785 × 593 with the paper, its close button and the header of
// `titleKey`; the paper is returned.
UIElement* createFrame(UIElement* root, const char* titleKey);
// The 717 × 478 scroller at (0, 23); empty without offers.
UIElement* createScroller(const std::vector<Offer>& offers);

} // namespace equip_logic::ui::set_content
