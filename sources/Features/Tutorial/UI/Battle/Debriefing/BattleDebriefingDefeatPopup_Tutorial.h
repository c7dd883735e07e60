// The tutorial's form of the defeat debriefing, opened in its place while the
// tutorial layer exists: parts of its skin are off in the first battles, and
// leaving a lost scripted battle restarts the game so that its lesson begins
// again. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"

namespace tutorial_logic::ui {

class BattleDebriefingDefeatPopup_Tutorial : public battle::ui::BattleDebriefingDefeatPopup {
public:
    static constexpr const char* kPageName = "BattleDebriefingDefeatPopup_Tutorial";

    void _onShow() override;
    void _exit() override;
};

// Registers the popup's creator; later calls do nothing.
void registerBattleDebriefingDefeatPopup_Tutorial();

} // namespace tutorial_logic::ui
