// Progress bar builders: a coloured fill of three images (two ends and a
// centre) on the engine's bar prop, an optional backing, and an optional
// centred label "_content" holding a value over a maximum or a percentage,
// with a small icon before it. Main thread only; the builders return a new
// element without a parent, which the caller attaches; the label setters
// return the bar's new or updated "_content" (owned by the bar).
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

class UIElement;

namespace ui_lib::progress_bar {

// The fill's images, forced height and backing: 0 "bar", 23 high; 1 "bar_2",
// 10 high; 2 the one image "bar_146x8_white"; 3 "bar_3".
enum class Type : int { Type0 = 0, Type1 = 1, Type2 = 2, Type3 = 3, Num = 4 };
enum class Color : int { Color0 = 0, Color1 = 1, Color2 = 2, Color3 = 3, Color4 = 4, Num = 5 };

// Null (reported) for a bad type or colour. A reversed bar fills from the right.
UIElement* create(const char* name, Type type, Color color, const glm::vec2& size, const glm::vec2& pos,
                  bool withBacking, bool reversed);
// Named "Bar".
UIElement* create(Color color, Type type, const glm::vec2& size, const glm::vec2& pos, bool withBacking,
                  bool reversed);

UIElement* createColor0(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed);
UIElement* createColor1(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBacking,
                        bool reversed);
UIElement* createColor1(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed);
UIElement* createColor2(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBacking);
UIElement* createColor2(const glm::vec2& size, const glm::vec2& pos, bool withBacking);
UIElement* createColor3(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBacking,
                        bool reversed);
UIElement* createColor3(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed);
UIElement* createColor4(const glm::vec2& size, const glm::vec2& pos, bool withBacking);
UIElement* createThinColor1(const glm::vec2& size, const glm::vec2& pos, bool withBacking);
UIElement* createThinColor0(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed);
UIElement* createThinColor2(const glm::vec2& size, const glm::vec2& pos, bool withBacking, bool reversed);

// "<value><clr:#C6C6C6>/<maximum></clr>".
std::string getValueText(uint64_t value, uint64_t maximum);

// Replaces the bar's "_content" (the bar may be null: a 100 × 30 holder) by a
// label of `text` with `extra` before it (may be null), and fills the bar to
// the fraction.
UIElement* setContent(UIElement* extra, const char* text, UIElement* bar, float fraction);
UIElement* initValue(uint64_t value, uint64_t maximum, UIElement* bar);
UIElement* setValue(UIElement* extra, uint64_t value, uint64_t maximum, UIElement* bar);
UIElement* setValueWithIcon(const char* image, uint64_t value, uint64_t maximum, UIElement* bar);
// A text that is a key of the string tables is localized.
UIElement* setLabel(const char* image, const char* text, UIElement* bar, float fraction);
// "<percent>%", the percent clamped to 0..100.
UIElement* setPercent(UIElement* bar, float fraction);

// Updates an existing bar's fill and "_content" "Text"; null (reported) for
// a null bar, null when the bar has no "_content".
UIElement* setValue(uint64_t value, uint64_t maximum, UIElement* bar);
// The label is the text, or "<percent>%" of the fill without one.
UIElement* setFillWithLabel(const char* text, UIElement* bar, float fraction);
UIElement* setFill(UIElement* bar, float fraction);

} // namespace ui_lib::progress_bar
