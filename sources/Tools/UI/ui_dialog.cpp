#include "sources/Tools/UI/ui_dialog.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"

namespace ui_dialog {
namespace ui_dialog_state {

ShowHook& hook() {
    static ShowHook h;
    return h;
}

} // namespace ui_dialog_state

void setShowHook(ShowHook h) {
    ui_dialog_state::hook() = std::move(h);
}

bool show(const Dialog& dialog) {
    if (ui_dialog_state::hook())
        return ui_dialog_state::hook()(dialog);
    if (dialog.content)
        dialog.content->destroy();
    for (const Button& button : dialog.buttons)
        if (button.content)
            button.content->destroy();
    return false;
}

} // namespace ui_dialog
