// What the activity reward's popups share: the reward card (the reward
// without its activity event points on a tinted panel, dimmed and ticked once
// collected) and their close after a change event. Main thread only; the card
// is returned new and without a parent.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>

class PopupPage;
class UIElement;

namespace gameAPI {
class Reward;
}

namespace activity_reward::ui::lib {

UIElement* createItem(const gameAPI::Reward& reward, const glm::vec2& pos, bool bonus);

// Closes the popup, without its hide effect, once the running event handler
// has returned; a popup gone by then is skipped.
void closeAfterEvent(PopupPage* popup);

// The item view's scale for a reward of `count` items after the points went
// (one unit draws smaller than one other item; an emptied reward as one item).
float itemScale(size_t count, bool singleUnit);

} // namespace activity_reward::ui::lib
