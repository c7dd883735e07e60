#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"

#include "sources/CommonUI/BasePage.h"
#include "sources/Tools/UI/ui_tools.h"

namespace battle::ui {

void KRUBattleCommandersUI::createBattleHUD(const gameAPI::Squad* /*squad*/) {
    UIElement* root = mPage ? mPage->getRoot() : nullptr;
    UIElement* content = root ? root->findChild("__content") : nullptr;
    if (content)
        ui_tools::createElem("CommandersUI", 0, content, ui_tools::getDefaultAlign(),
                             ui_tools::getDefaultAnchor());
}

} // namespace battle::ui
