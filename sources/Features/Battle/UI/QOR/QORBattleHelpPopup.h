// "QORBattleHelpPopup": the trench assault's rules and the strengths and
// weaknesses of unit types and factions as one scrolling column of texts, a
// separator line and two pictures; it only closes. Opened without
// parameter. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace battle::ui {

class QORBattleHelpPopup : public PopupPage {
public:
    static constexpr const char* kPageName = "QORBattleHelpPopup";
    // Between neighbouring items of the column.
    static constexpr float kItemGap = 15.0f;

    void _onShow() override;
};

void registerQORBattleHelpPopup();

} // namespace battle::ui
