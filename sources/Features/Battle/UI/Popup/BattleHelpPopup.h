// The battle help popup "BattleHelpPopup": a scrolling page on the faction
// bonus, the battlefield and commanders, with the one-time reward for reading
// it while that is collectable. Opened without parameter. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace battle::ui {

class BattleHelpPopup : public PopupPage {
public:
    static const char* getPageName() { return "BattleHelpPopup"; }

    void _onShow() override;
};

void registerHelpPopup();

} // namespace battle::ui
