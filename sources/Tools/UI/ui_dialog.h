// The shared confirmation dialog as the toolkit describes it: a title, a text
// or a content element, buttons and the close cross. The dialog page lives
// above the toolkit and installs the show hook at start-up; without it show
// destroys the content and answers false. Main thread only; the dialog takes
// the content and button elements.
#pragma once

#include <functional>
#include <string>
#include <vector>

class UIElement;

namespace ui_dialog {

struct Button {
    // A localization key, or the text as it is.
    std::string caption;
    // Put into the button when set, beside the caption unless that is empty.
    UIElement* content = nullptr;
    // Run on a press; the dialog then closes.
    std::function<void()> onClick;
};

struct Dialog {
    std::string title;
    std::string text;
    UIElement* content = nullptr;
    std::vector<Button> buttons;
    bool closeCross = true;
    // An engine event that closes the dialog at once; 0 for none.
    unsigned short closeEvent = 0;
};

using ShowHook = std::function<bool(const Dialog& dialog)>;
void setShowHook(ShowHook hook);
bool show(const Dialog& dialog);

} // namespace ui_dialog
