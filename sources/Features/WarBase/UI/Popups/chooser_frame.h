// What the game-mode and the event choosers share: the full-screen frame with
// its close button, line, title and horizontal scroller, the scroller's fit
// after a fill, the card texts' style and the frame's open and hide effects.
// Main thread only; the builders attach what they make under the popup.
#pragma once

#include "sources/CommonUI/BasePage.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <functional>
#include <vector>

class UIElement;

namespace war_base::ui::chooser_frame {

// "Screen" under `root` holding "CloseBtn" (running `onClose`), "Line",
// "Title" with the localized key and an empty "Scroller"; returns "Screen".
UIElement* create(UIElement* root, const char* titleKey, std::function<void()> onClose);
// After a fill: a scroller whose content fits "Screen" takes the content's
// width, else it follows the screen keeping its offset; 430 high either way.
void fitScroller(UIElement* screen);
// White Tahoma-Bold at a size index, with the cards' shadow when asked.
ui_lib::text::Info boldText(int size, bool shadow);
// "OpenPopup" and "HidePopup" over the frame's four elements.
std::vector<UIEffectItem> showItems();
std::vector<UIEffectItem> hideItems();

} // namespace war_base::ui::chooser_frame
