// What the progress offers' tab and purchase popup share: the buy button's
// price labels and the discount count-down banner. Main thread only; the
// labels and the banner go into the given button or target, the caller owns
// the returned timer.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/Features/Shop/Api/ShopProgressOffersLogic.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class UIElement;

namespace shop::ui::progress_offers {

// The seconds until the offer's discount ends; 0 when it is bought or none
// runs.
uint32_t discountSecondsLeft(api::ShopProgressOffersLogic::ShopType type);
// The regular price alone without a discount, else the crossed regular
// price and the current one.
void addPriceLabels(UIElement* button, api::ShopProgressOffersLogic::ShopType type);
// A "timer_banner" at `pos` in `target` counting the discount down every
// second and hiding at 0; nothing (null) without seconds left.
std::shared_ptr<Timer> addDiscountBanner(UIElement* target, api::ShopProgressOffersLogic::ShopType type,
                                         const glm::vec2& pos);

} // namespace shop::ui::progress_offers
