// The content of hints (a title, a separator and a text), the built-in text
// templates (links, a token timer, a tier holder) that tags in texts turn
// into elements, and the sign-in action of the service link. Main thread
// only; hint factories hold their own copies of texts and parameters, and
// every element returned is new, without a parent.
#pragma once

#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_texts.h"

#include <functional>

namespace ui_lib {

namespace hint {
using Factory = std::function<UIElement*()>;
// Each call builds the block of title::create with the default width.
Factory hintFactory(const char* title, const char* text, const Params& params);
} // namespace hint

namespace title {
constexpr float kDefaultWidth = 300.0f;
// "Empty" of 10 × 10 at (0, 0), filled with text size index 5.
UIElement* create(const char* title, const char* text, const Params& params, float width = 0.0f);
// A title that is a key is localized, else shown as written; the holder
// takes the block's size.
void fill(UIElement* holder, const char* title, const char* text, const Params& params, Font::Size textSize,
          float width);
} // namespace title

namespace service_link {
// Signs in to the platform's account service; a changed account restarts
// the game session.
std::function<void()> getAuthorizationCallback();
} // namespace service_link

// The built-in template of the name for the text prop holding its tag; null
// for a name that is not built in.
UIElement* _createBuiltInTemplElem(const char* name, UIPText* text);

} // namespace ui_lib
