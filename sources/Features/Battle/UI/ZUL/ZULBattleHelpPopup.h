// The base defence rules popup "ZULBattleHelpPopup": spawning, merging and
// moving units, unit types' and factions' strengths, and how the battle is
// won, as texts and pictures down a scroller. Opened without parameter.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace battle::ui {

class ZULBattleHelpPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "ZULBattleHelpPopup";
    // The space left under every item of the scroller.
    static constexpr float kItemGap = 15.0f;

    void _onShow() override;
};

// Registers the popup's creator; later calls do nothing.
void registerZULBattleHelpPopup();

} // namespace battle::ui
