// The fast reward popup: the claims left, the VIP levels that add claims, the
// hours of production one claim gives and the countdown to the next period,
// with the button that claims one reward. Main thread only; the page manager
// owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <string>

namespace war_base::ui {

class FastRewardPopup : public PopupPage {
public:
    static const char* getPageName() { return "FastRewardPopup"; }

    // The VIP levels at which the "fast_reward" ability appears or changes,
    // ascending, as "2, 5, 9"; empty when there is none.
    static std::string vipLevelsText();

    bool _canCreate() override;
    void _onShow() override;

protected:
    void _updateContent();
    void _updateTimer();
    void _onCollect();

private:
    Timer::Owner mTimer;
};

} // namespace war_base::ui
