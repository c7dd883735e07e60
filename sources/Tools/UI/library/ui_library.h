// The UI library's panel builders: empty containers, popup skins, paper
// panels and popup headers. Main thread only; a new element has no parent,
// the caller attaches it.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPLocalizable.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace ui_lib {

namespace empty {
UIElement* create(const char* name, const glm::vec2& size, const glm::vec2& pos);
} // namespace empty

namespace skin {
// "Skin": swallows every touch on its area.
UIElement* create(const glm::vec2& size, const glm::vec2& pos, int zOrder);
} // namespace skin

namespace paper {
// "Paper" sized to the popup (100 x 100 when null) minus (29, 39).
UIElement* createInPopup(UIElement* popup);
// The same minus (29, 110), leaving room for buttons.
UIElement* createInPopupWithBottom(UIElement* popup);
} // namespace paper

namespace header {
enum class Color : int { Brown = 0, Red = 1, Green = 2, Num = 3 };
using Params = std::vector<UIPLocalizable::FormatParam>;
using Updater = std::function<void(UIElement*)>;
// "Header" as wide as the popup minus 38 and 44 high; the updater, when set,
// writes the title instead of the key. Null (reported) for a colour out of range.
UIElement* create(UIElement* popup, Color color, const char* title, const Params& params, Updater updater);
} // namespace header

} // namespace ui_lib
