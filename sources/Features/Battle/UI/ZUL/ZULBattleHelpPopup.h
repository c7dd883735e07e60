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

// Keeps the popup's registration in a program that opens it only by name.
void keepZULBattleHelpPopup();

} // namespace battle::ui
