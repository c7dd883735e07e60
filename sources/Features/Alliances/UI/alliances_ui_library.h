// The alliances' UI library: an alliance war league's icon and hint, and the
// registration of the alliances' popups. Main thread only; builders return
// elements without a parent.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace alliances::ui::lib {

// The alliance screens' own placeholder art.
constexpr const char* kAtlas = "alliances";

// War league n is drawn as the rating arena's league n + 25.
UIElement* createLeagueIcon(uint32_t league, const glm::vec2& pos, float scale);
std::function<UIElement*()> leagueIconHintFactory(uint32_t league);

// Registers the alliances' popups; the game root calls it at start-up.
void keepPopups();

} // namespace alliances::ui::lib
