// A safe's content in the shared confirmation dialog, with its discounted
// price and countdown, and the sale decoration of a safe's button. Main
// thread only; the dialog and the decorated element own what is built.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"

#include <functional>

class UIElement;
namespace rewards_logic::api {
class SafeBox;
}

namespace rewards_logic::ui::safe_tool {

// An empty callback shows no button; a null box shows the plain price.
void openUpSafePopup(const gameAPI::Reward& reward, const char* descKey, const char* buttonKey,
                     const char* priceText, std::function<void()> callback, api::SafeBox* box);
// The sale banner on `elem`, and the countdown on its "Button" when it has one.
void discountElem(api::SafeBox* box, UIElement* elem);

} // namespace rewards_logic::ui::safe_tool
