// Scroller and slider builders: elements of draw order 20 over the engine's
// scroller prop, and the integer slider (track, coloured fill, draggable thumb,
// optional minus and plus buttons) that turns the thumb's percentage into a
// value between a minimum and a maximum, snapped to a step, for a callback.
// Main thread only; every builder returns a new element without a parent,
// which the caller attaches; a slider's closures die with its elements.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

class UIElement;

namespace ui_lib::scroller {

// Scroll type 0 horizontal, 1 vertical; `bounce` lets a drag end spring back
// from past the content's ends. The list bears a scroll sign at each end,
// shown while its rows go on past it.
UIElement* create(const char* name, uint32_t scrollType, bool bounce, const glm::vec2& size,
                  const glm::vec2& pos);
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* create(const glm::vec2& size, const glm::vec2& pos);
UIElement* createVertical(const char* name, const glm::vec2& size, const glm::vec2& pos);
UIElement* createVertical(const glm::vec2& size, const glm::vec2& pos);

} // namespace ui_lib::scroller

namespace ui_lib::slider {

enum class Color : int { Green = 0, Swamp = 1, Num = 2 };

struct Info {
    int32_t maximum;
    int32_t minimum;
    // Values strictly between minimum and maximum are rounded to a multiple.
    int32_t step;
    int32_t value;
    // What one press of minus or plus moves the value by.
    int32_t buttonStep;
};

using Callback = std::function<void(int)>;

// Null (reported) for a colour of 2 or more, a maximum not above the minimum
// or a step not above 0. The callback may be empty.
UIElement* create(const glm::vec2& pos, Color color, bool withButtons, Callback callback, const Info& info);
UIElement* createGreen(const glm::vec2& pos, bool withButtons, Callback callback, const Info& info);
UIElement* createSwamp(const glm::vec2& pos, bool withButtons, Callback callback, const Info& info);

} // namespace ui_lib::slider
