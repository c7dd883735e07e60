// The least of the alliances' UI library that the rating arena's window
// asks: an alliance war league's icon and hint. Main thread only; builders
// return elements without a parent.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace alliances::ui::lib {

// War league n is drawn as the rating arena's league n + 25.
UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale);
std::function<UIElement*()> leagueIconHintFactory(uint32_t league);

} // namespace alliances::ui::lib
