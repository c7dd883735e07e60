// The wreath behind a rewarded or new item: a tinted laurel image, with
// optional rays behind it. Main thread only; the builder returns a new element
// without a parent, which the caller attaches.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace ui_lib::wreath {

// "Wreath": "icon_wreath" tinted by `color` at its natural size × scale;
// with rays, a child "Rays" in `raysColor` behind it.
UIElement* create(const glm::vec2& pos, uint32_t color, bool withRays, uint32_t raysColor, float scale);

} // namespace ui_lib::wreath
