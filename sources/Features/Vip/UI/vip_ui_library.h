// The builders that draw VIP information: the badge with its level, the
// HUD's badge, the points panel and the list of a level's reward, contract
// rewards and bonuses. Main thread only; each builder reads the VIP state
// when called and returns a new element without a parent, the caller's.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace vip::ui::lib {

UIElement* icon(const char* name, uint32_t level, float scale, bool clickable, const glm::vec2& pos);
// Named "VipIcon".
UIElement* icon(uint32_t level, float scale, bool clickable, const glm::vec2& pos);
// The current level's HUD badge, "VipIcon"; a tap opens the info popup.
UIElement* iconHUD(const glm::vec2& pos);
// The current level's badge with its points bar; returns the badge.
UIElement* panel(bool clickable, const glm::vec2& pos);
// With `inInfoPopup` the info popup's form (dark texts, the collect and
// contract controls, `onCollect` run by the collect button); else the
// level-up form, light and display only.
UIElement* listOfRewardsAndBonuses(uint32_t level, bool inInfoPopup, std::function<void()> onCollect);
// The list as the content of a vertical scroller, which scrolls over all of it.
void scrollList(UIElement* scroller, UIElement* list);

} // namespace vip::ui::lib
