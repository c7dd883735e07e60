// Pieces the battle pages' HUDs are built from: their text style, the
// screen-wide dark band along an edge, an aura button's counter panel, and
// the steps of their fly-in, fly-out and pop-in effects. Main thread only;
// every element made is the caller's tree's, every step the caller's.
#pragma once

#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <glm/vec2.hpp>

#include <cstdint>

class UIElement;

namespace battle::ui::hud {

// `element` added to `parent` with the align (and anchor); answers it.
UIElement* placed(UIElement* parent, UIElement* element, unsigned align);
UIElement* placed(UIElement* parent, UIElement* element, unsigned align, unsigned anchor);
// Tahoma-Bold in the colour, with a shadow 2 below when asked.
ui_lib::text::Info textStyle(Font::Size size, uint32_t colour, bool shadow);
// A black "gradient" band aligned and anchored at `align`, kept at the
// screen's width and `height` on every resize.
void addGradient(UIElement* content, unsigned align, bool flipped, float height);
// The counter panel "Panel" with its "Amount" text `text` on an aura button.
void addAuraPanel(UIElement* button, const char* text);
// Invisible and moved back by the offset at once, then faded and moved in
// from `start` for half a second.
ui_effects::Step showStep(const char* path, const glm::vec2& offset, float start);
// Faded out and moved by the offset from 0 to `end`.
ui_effects::Step hideStep(const char* path, const glm::vec2& offset, float end);
// Invisible at once, then faded in and scaled from 1.4 between the times.
ui_effects::Step popInStep(const char* path, bool recursiveFade, bool scaleChildren, float start, float end);

} // namespace battle::ui::hud
