#include "sources/Features/Tutorial/UI/Campaign/campaign_tutorial_tools.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/CommonUI/BasePage.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"

#include <algorithm>
#include <utility>

namespace tutorial_logic::ui::campaign_tools {

bool isGlobalStepIn(std::initializer_list<api::GlobalStepType> steps) {
    return std::find(steps.begin(), steps.end(), steps::getGlobalStep()) != steps.end();
}

UIElement* addPageHand(BasePage& page, const glm::vec2& point, int align, int zOrder) {
    UIElement* hand = lib::createHand(point, align, zOrder, true);
    page.getRoot()->addChild(hand);
    return hand;
}

void setForceInput(BasePage& page, std::initializer_list<const char*> paths) {
    page.clearForceInputEventElements();
    for (const char* path : paths)
        page.addForceInputEventElement(path);
    if (page.hasForceInputEventElements())
        page.addForceInputEventElement("Content.DownloadState");
}

UIElement* getCheckedElement(const BasePage& page, const char* path) {
    UIElement* elem = page.getRoot() ? page.getRoot()->getChildByPath(path) : nullptr;
    TOLMAR_SOFT_ASSERT(elem);
    return elem;
}

void replaceClick(UIElement* control, std::function<void()> onClick) {
    if (control)
        control->getProp<UIPButton>()->setClickCallback(std::move(onClick));
}

} // namespace tutorial_logic::ui::campaign_tools
