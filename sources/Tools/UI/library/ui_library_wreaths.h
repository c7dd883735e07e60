// The wreath behind a rewarded or new item: a tinted laurel image, with
// optional rays behind it. Main thread only; the builder returns a new element
// without a parent, which the caller attaches.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace ui_lib::wreath {

// "Wreath": "icon_wreath" tinted by `color` at its natural size × scale;
// with rays, a child "Image" of "icon_wreath_rays" behind it at twice that
// scale, in `raysColor` (the wreath's colour when it is 0).
UIElement* create(const glm::vec2& pos, uint32_t color, bool withRays, uint32_t raysColor, float scale);
// Green, with brown rays.
UIElement* create(const glm::vec2& pos, float scale);

} // namespace ui_lib::wreath
