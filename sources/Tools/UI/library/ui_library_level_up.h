// The pieces a level-up effect of the unit and commander info popups shares:
// the green banner with its sweeping flare over an upgrade worth making, and
// the yellow arrows that burst out of a card. Main thread only; the banner is
// a new element without a parent, which the caller attaches; an arrow belongs
// to its parent and goes when its effect ends.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

class UIElement;

namespace ui_lib::level_up {

constexpr int kArrowsPerLevelUp = 10;

// "UpgradeButtonNotification": a tinted panel with a marker, the flare
// sweeping across it again and again.
UIElement* upgradeBanner();

// The upgrade button's hold: `onPress` when pressed, `onRelease` when let
// go; once `alive` expires the button's events are swallowed unheard.
void setHoldHandler(UIElement* button, std::weak_ptr<const int> alive, std::function<void()> onPress,
                    std::function<void()> onRelease);

// One arrow at a random distance and direction from `from` in `parent`,
// fading in, drifting off, rising and fading out.
void burstArrow(UIElement* parent, const glm::vec2& from);

} // namespace ui_lib::level_up
