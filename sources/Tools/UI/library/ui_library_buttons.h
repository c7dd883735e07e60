// Button builders: skinned push buttons of a shape and a colour with a
// "Content" child that can be replaced, and the popups' close cross.
// Main thread only; a new element has no parent, the caller attaches it.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <functional>

class Page;

namespace ui_lib::button {

enum class Type : int { Normal = 0, Num = 12 };
// The face's tint.
enum class Color : int { Color0 = 0, Num = 8 };

using Callback = std::function<void()>;

// Null (reported) for a type or colour out of range.
UIElement* create(const char* name, Type type, Color color, Callback callback, const glm::vec2& pos);
// Replaces the button's "Content" with a label of the text (a key of the
// string tables, else plain) at that font size index; `lineCount` goes to the
// text prop.
UIElement* setText(const char* text, Font::Size size, UIElement* button, int lines);
// The cross of a popup, at the parent's top-right corner: closes the topmost
// popup while one is open.
UIElement* close(bool minimise);
// How the cross closes a popup; the page bases install it at start-up.
void setClosePopupHook(std::function<void(Page* popup)> hook);

} // namespace ui_lib::button
