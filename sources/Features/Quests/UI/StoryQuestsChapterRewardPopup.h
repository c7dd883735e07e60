// The reward popup of a completed story chapter: the common reward popup over
// a sky, its rewards merged into one list of three cards a row under a ribbon
// with glows, and rays once it has opened. Main thread only; the page manager
// owns the popup.
#pragma once

#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"

namespace quests::ui {

class StoryQuestsChapterRewardPopup : public rewards_logic::ui::RewardPopup {
public:
    static const char* getPageName() { return "StoryQuestsChapterRewardPopup"; }
    // Sent without data when the opening movement has finished.
    static constexpr unsigned short kShowFinishedEvent = 289;

    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Open_Quests"); }
    void _onShowAnimFinished() override;
    String _getBlurElementName() override { return String("sky_bkg"); }
    UIElement* _createExtraElem() override;
    float _getScreenAlpha() override { return 0.0f; }
    int _getCardsInRow() override { return 3; }
};

// Registers the popup's creator; later calls do nothing.
void registerPopups();

} // namespace quests::ui
