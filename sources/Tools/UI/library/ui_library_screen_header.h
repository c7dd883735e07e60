// The header of a popup that covers the screen: "Screen" following the root's
// size, with the close button, an optional help button beside it, the dark
// line across the width the buttons leave, and the localized title. Main
// thread only; the screen is attached to the root it is built for.
#pragma once

#include <functional>

class UIElement;

namespace ui_lib::screen_header {

// "Screen" (z order `zOrder`) under `root` with "CloseBtn", "HelpBtn" when
// `onHelp` is set, "Line" and "Title" showing `titleKey`; returns the screen.
UIElement* create(UIElement* root, int zOrder, std::function<void()> onClose, const char* titleKey,
                  std::function<void()> onHelp = {});

} // namespace ui_lib::screen_header
