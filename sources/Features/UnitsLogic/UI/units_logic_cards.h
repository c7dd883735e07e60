// The unit card: the least of it the enemy lists need, the card's
// description made from a unit and a plain card element of the card's size
// times a scale that stands for the unit. Main thread only; the caller owns
// the element it returns.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace units_logic::ui::lib {

constexpr glm::vec2 kCardSize{270.0f, 370.0f};

struct UnitInfo {
    explicit UnitInfo(const gameAPI::Unit* unit);

    uint32_t uid = 0;
    gameAPI::Unit::Name name = gameAPI::Unit::Name::Num;
};

// "UnitCard" tagged with the unit's uid.
UIElement* card(const UnitInfo& info, bool selected, const glm::vec2& pos, float scale);

} // namespace units_logic::ui::lib
