// The time-limited no-ads offer's popup: what the purchase gives, the
// countdown to the offer's end and the store's price on the buy button. It
// marks the offer seen and logs the viewed item list; it closes itself when
// the offer runs out or the purchase succeeds. Main thread only; the page
// manager owns the popup, and the purchase's answer reaches it only while it
// lives.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

namespace war_base::ui {

class DisableAdsPopup : public PopupPage {
public:
    static const char* getPageName() { return "DisableAdsPopup"; }

    bool _canCreate() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _onShowAnimFinished() override;
    String _getBlurElementName() override { return String("sky_bkg"); }
    bool _onUpdate(float step) override;

protected:
    void _content();
    void _onBuy();

private:
    // False once the offer has run out; the timer is stopped then.
    bool _tick();

    Timer::Owner mTimer;
    // The offer had ended before the popup was built: it closes on its first
    // update rather than from inside its own creation.
    bool mCloseRequested = false;
};

} // namespace war_base::ui
