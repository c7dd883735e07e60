// The debriefing of a lost single arena battle: the arena's badge, the
// points the round still brought and the way back, to the mode map alone
// when the arena went out of date during the battle, else with the
// tournament's popup queued. Main thread only; the page manager owns it.
#pragma once

#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"

namespace single_arena::ui {

class SingleArenaBattleDefeatPopup : public battle::ui::BattleDebriefingDefeatPopup {
public:
    static const char* getPageName() { return "SingleArenaBattleDefeatPopup"; }

    void onBackButtonPressed() override {}
    void _onShow() override;
    void _exit() override;
};

} // namespace single_arena::ui
