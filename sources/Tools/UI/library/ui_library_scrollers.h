// Scroller builders: elements of draw order 20 over the engine's scroller
// prop. Main thread only; every builder returns a new element without a
// parent, which the caller attaches.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace ui_lib::scroller {

// Scroll type 0 horizontal, 1 vertical; `bounce` lets a drag end spring back
// from past the content's ends.
UIElement* create(const char* name, uint32_t scrollType, bool bounce, const glm::vec2& size,
                  const glm::vec2& pos);
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* create(const glm::vec2& size, const glm::vec2& pos);
UIElement* createVertical(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* createVertical(const glm::vec2& size, const glm::vec2& pos);

} // namespace ui_lib::scroller
