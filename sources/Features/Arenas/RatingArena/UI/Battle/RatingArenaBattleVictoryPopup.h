// The debriefing of a won rating arena battle: the shared victory
// debriefing with the battle result block of both players above the
// battle's reward, no quests, the sky backdrop and an opening of its own
// whose pattern is registered once per run. The back button leaves it open.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"

namespace rating_arena::ui {

class RatingArenaBattleVictoryPopup : public battle::ui::BattleDebriefingVictoryPopup {
public:
    static const char* getPageName() { return "RatingArenaBattleVictoryPopup"; }

    void onBackButtonPressed() override {}
    void _initShowUIEffect() override;
    String _getBlurElementName() override { return String("sky_bkg"); }
    void _createRewards() override;
    void _collectQuests() override { mQuestInfos.clear(); }
};

} // namespace rating_arena::ui
