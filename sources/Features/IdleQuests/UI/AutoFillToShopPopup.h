// The popup shown in place of auto-fill while the player may not use it: why,
// a picture of the HUD's shop button, and a button into the premium shop.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace idle_quests::ui {

class AutoFillToShopPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "AutoFillToShopPopup";
    static const char* getPageName() { return kPageName; }

    void _onShow() override;
    String _getOpenSound() override { return String("Open_Inbox"); }

private:
    void _createText();
};

} // namespace idle_quests::ui
