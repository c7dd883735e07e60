// The milestone rewards of one leaderboard: a virtualised list of the
// milestones with the first player to reach each, the reward, and whether the
// player may collect it, the list opening at the first one that matters now.
// Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/Tops/Api/Tops.h"

namespace tops::ui {

class TopsRewardsPopup : public PopupPage {
public:
    using TopType = api::Tops::TopType;

    static const char* getPageName() { return "TopsRewardsPopup"; }

    using ParamTypes = PageParamTypes<TopType>;
    // Only a TopType.
    bool _validateCreationParam(Params& params) override;
    void _onShow() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _collectAtlases() override;

private:
    // The list's item the popup opens at: the one before the first
    // collectable milestone while a reward waits, else before the first
    // milestone nobody reached or still locked.
    static int firstShownItem(TopType type);
    void _recreateContent();
    UIElement* _createScrollItem(const api::Tops::MilestoneInfo& milestone, unsigned int index);
    UIElement* _createState(const api::Tops::MilestoneInfo& milestone, unsigned int index, UIElement* area);
    void _collect(unsigned int index, UIElement* area);
    static UIElement* _createCollectedMark();

    TopType mCurrentType = TopType::Num;
};

} // namespace tops::ui
