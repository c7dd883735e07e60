// The debriefing of a won single arena battle: the shared victory debriefing
// with the common or gold arena badge, the arena points of the battle split
// into its base and the choice's bonus, the season's time left in place of
// an empty battle reward, no quests, celebration only in the gold arena, and
// the way back to the mode map when the arena went out of date during the
// battle. Main thread only.
#pragma once

#include "sources/Features/Battle/UI/Popup/BattleDebriefingVictoryPopup.h"

namespace single_arena::ui {

class SingleArenaBattleVictoryPopup : public battle::ui::BattleDebriefingVictoryPopup {
public:
    static const char* getPageName() { return "SingleArenaBattleVictoryPopup"; }

    void _onShow() override;
    String _getBlurElementName() override { return String("sky_bkg"); }
    bool _needShowFX() override;
    void _createRewards() override;
    void _collectQuests() override { mQuestInfos.clear(); }
    void _exit(bool closeButton) override;

private:
    void _createSeasonWarning(UIElement* parent);
};

} // namespace single_arena::ui
