// The commander card: the least of it the enemy lists need, a plain card
// element of the card's size times a scale that stands for the commander.
// Main thread only; the caller owns the element it returns.
#pragma once

#include "sources/CommonApi/Commanders/Commander.h"

#include <glm/vec2.hpp>

#include <memory>

class UIElement;

namespace commanders_logic::ui::lib {

constexpr glm::vec2 kCardSize{270.0f, 370.0f};

// "CommanderCard" tagged with the commander's uid; null for no commander.
UIElement* card(std::shared_ptr<gameAPI::Commander> commander, bool selected, const glm::vec2& pos,
                float scale);

} // namespace commanders_logic::ui::lib
