// The scientist cards: the face card with the scientist's portrait and
// faction badge, and the face-down card, both of the commander card's size.
// Main thread only; each builder returns a new element without a parent,
// which the caller owns.
#pragma once

#include "sources/CommonApi/Scientists/Scientist.h"

#include <glm/vec2.hpp>

class UIElement;

namespace scientists_logic::ui::lib {

// "ScientistCard": the portrait ("_05x" at half scale or below) on the
// ascended background, with the faction badge.
UIElement* card(gameAPI::Scientist::Name name, const glm::vec2& pos, float scale);
// "ScientistCardShirt": the scientists' card back on the crude background.
UIElement* cardShirt(const glm::vec2& pos, float scale);

} // namespace scientists_logic::ui::lib
