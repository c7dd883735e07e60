#include "sources/Features/Tutorial/UI/Battle/tutorial_page_parts.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/Tutorial/UI/Battle/mode_lesson_steps.h"
#include "sources/Tools/UI/ui_tools.h"

#include <algorithm>

namespace tutorial_logic::ui::page_parts {
namespace {
constexpr int kFakeButtonDrawOrder = 1;
} // namespace

void addFakeButton(UIElement* root) {
    if (!root)
        return;
    UIElement* fake = ui_tools::createElem(kFakeButton, kFakeButtonDrawOrder, root, ui_tools::getDefaultAlign(),
                                           ui_tools::getDefaultAnchor());
    fake->getProp<UIPButton>();
}

void hideContentControls(UIElement* root, std::initializer_list<const char*> names) {
    UIElement* content = root ? root->getChild("__content") : nullptr;
    if (!content)
        return;
    for (const char* name : names)
        if (UIElement* control = content->getChild(name))
            control->setHidden(true, 0);
}

UIElement* revealStartButton(UIElement* root, const char* path) {
    UIElement* button = root ? root->getChildByPath(path) : nullptr;
    if (!button) {
        TOLMAR_SOFT_ASSERT(!"Fail to find start button!");
        return nullptr;
    }
    button->setHidden(false, 0);
    return button;
}

std::vector<String> packsForNewPlayer(std::vector<String> packs) {
    if (steps::getGlobalStep() <= mode_steps::kSandbox)
        std::erase(packs, String("common"));
    return packs;
}

} // namespace tutorial_logic::ui::page_parts
