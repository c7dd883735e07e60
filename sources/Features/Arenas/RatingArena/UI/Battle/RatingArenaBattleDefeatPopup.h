// The debriefing of a lost rating arena attack: the battle result block of
// both players under the defeat ribbon and the way back, to the mode map
// alone when the arena went out of date during the battle, else with the
// arena's window queued. The back button leaves it open. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/Features/Battle/UI/Popup/BattleDebriefingDefeatPopup.h"

namespace rating_arena::ui {

class RatingArenaBattleDefeatPopup : public battle::ui::BattleDebriefingDefeatPopup {
public:
    static const char* getPageName() { return "RatingArenaBattleDefeatPopup"; }

    void onBackButtonPressed() override {}
    void _onShow() override;
    void _exit() override;
};

} // namespace rating_arena::ui
