// Small sprite helpers shared by the sprite affectors. Main thread only.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"

#include <glm/vec2.hpp>

namespace sprite_geometry {

inline glm::vec2 centreOf(const Sprite& sprite) {
    return sprite.getPosition() + sprite.getSize() * 0.5f;
}

inline void centreAt(Sprite& sprite, const glm::vec2& point) {
    sprite.setPosition(point - sprite.getSize() * 0.5f);
}

} // namespace sprite_geometry
