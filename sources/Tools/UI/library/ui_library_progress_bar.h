// Progress bar builders: a coloured three-piece fill on the engine's bar prop
// with an optional backing, and a centred label ("_content") over it that can
// hold a small icon. Main thread only; builders return a new element without a
// parent (null on a bad enumerator), which the caller attaches.
#pragma once

#include <glm/vec2.hpp>

class UIElement;

namespace ui_lib::progress_bar {

// The fill's image base, forced height and backing.
enum class Type : int { Normal = 0, Thin = 1, White = 2, Third = 3, Num = 4 };
// The fill's tint.
enum class Color : int { Color0 = 0, Color1, Color2, Color3, Color4, Num = 5 };

UIElement* create(const char* name, Type type, Color color, const glm::vec2& size, const glm::vec2& pos,
                  bool withBackground, bool reversed);
UIElement* createColor2(const char* name, const glm::vec2& size, const glm::vec2& pos, bool withBackground);

// Replaces the bar's "_content" (the bar may be null) with the extra element
// (may be null) and the text, and fills the bar to the fraction. Returns the
// new "_content".
UIElement* setContent(UIElement* extra, const char* text, UIElement* bar, float fraction);
// A text that is a key of the string tables is localized first; with an image
// name the image goes before the text.
UIElement* setLabel(const char* imageName, const char* text, UIElement* bar, float fraction);

} // namespace ui_lib::progress_bar
