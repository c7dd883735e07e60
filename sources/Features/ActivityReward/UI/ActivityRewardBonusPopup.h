// The popup that sells the activity reward's bonus: its promotional reward
// and price, and while the discount runs the struck-out old price, the new
// one and the discount's countdown. Rebuilt on event 210, closed at once when
// the day ends and after a paid purchase. Main thread only; the page manager
// owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

namespace activity_reward::ui {

class ActivityRewardBonusPopup : public PopupPage {
public:
    static const char* getPageName() { return "ActivityRewardBonusPopup"; }

    void _onShow() override;

private:
    void _content();
    void _onBuy();

    Timer::Owner mTimer;
};

// Registers the popup's creator; later calls do nothing.
void registerBonusPopup();

} // namespace activity_reward::ui
