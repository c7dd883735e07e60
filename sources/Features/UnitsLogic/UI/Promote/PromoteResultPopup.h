// The celebration of a finished promotion: the card of the old tier shrinks
// away, the new one bursts in with glows, a wreath and rays in its rarity's
// colour and a sound by rarity, then flies up into the window with the
// promotion item and OK. Main thread only; the page manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace units_logic::ui {

class PromoteResultPopup : public PopupPage {
public:
    static const char* getPageName() { return "PromoteResultPopup"; }

    struct PopupParam {
        // Already at its new tier.
        uint32_t uid = 0;
        // 0 a unit, 1 a commander.
        int32_t type = 2;
    };

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<PopupParam>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }
    // Closes even while the opening blocks touches.
    void onBackButtonPressed() override;
    void _onStartClose() override;

protected:
    void _startResultRays();
    void _playResultSound();

private:
    uint32_t mUID = 0;
    int32_t mType = 2;
    Timer::Owner mSoundTimer;
    bool mClosing = false;
};

} // namespace units_logic::ui
