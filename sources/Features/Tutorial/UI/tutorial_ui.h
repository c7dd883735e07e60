// The pointing and dragging hands the battle pages and the quest markers
// make for hints of their own. Main thread only; a hand belongs to its
// caller.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <utility>
#include <vector>

class UIElement;

namespace tutorial_logic::ui {

namespace lib {
// A pointing hand at `pos`: an element without a parent holding the animated
// "Hand" (image "aiming_hand"). Direction: 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left, 4 off screen.
// A draw order of -1 takes the tutorial's layer, 1000010.
UIElement* createPointingHand(const glm::vec2& pos, int direction, int drawOrder, bool fit);
// A hand dragging from `from` to `to` through `middle` (both coordinates
// infinite when there is none): an element without a parent holding "Hand"
// at `from`.
UIElement* createDraggingHand(const glm::vec2& from, const glm::vec2& to, const glm::vec2& middle);
} // namespace lib

namespace testing {
// The directions of the hands made since the last reset.
const std::vector<int>& handDirections();
// The (from, to) of the dragging hands made since the last reset.
const std::vector<std::pair<glm::vec2, glm::vec2>>& draggingHands();
void reset();
} // namespace testing

} // namespace tutorial_logic::ui
