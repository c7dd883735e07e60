// The tutorial's forms of the common yes/no dialog and reward popup: the
// dialog clears the tutorial's items as it opens, remembers its buttons, asks
// for the single-arena lesson's first moment and takes that moment's hand
// along as it closes; the reward popup leads on
// from it when it opens and closes during that lesson, and outside it tells
// the analytics it was shown. Neither opens the medal detail of its reward.
// Main thread only; the page manager owns the popups, the returned elements
// belong to them.
#pragma once

#include "sources/CommonUI/YesNoDialog.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"

#include <vector>

namespace tutorial_logic::ui {

// Registers the two variants' creators once, and on each call the
// single-arena lesson's look-ups and actions on them.
void registerDialogs();

class YesNoDialog_Tutorial : public YesNoDialog {
public:
    static const char* getPageName() { return "YesNoDialog_Tutorial"; }

    // The i-th button built; null when it built fewer.
    UIElement* getButton(unsigned int index) const;

    void _onShowAnimFinished() override;
    void _onClose() override;
    bool _validateCreationParam(Params& params) override;
    UIElement* _createButton(const DialogButton& button) override;

private:
    std::vector<UIElement*> mButtons;
};

class RewardPopup_Tutorial : public rewards_logic::ui::RewardPopup {
public:
    static const char* getPageName() { return "RewardPopup_Tutorial"; }

    void _onClose() override;
    void _onShow() override;
    void _onShowAnimFinished() override;
};

} // namespace tutorial_logic::ui
