// The close of a finished tournament: the player's final place as a win
// (among the finalists) or a defeat, the reward of that place, and the
// settling of the tournament, which pays that reward, while it shows. The
// back button leaves it open. Main thread only.
#pragma once

#include "sources/CommonUI/PopupPage.h"

#include <cstdint>

namespace single_arena::ui {

class SingleArenaResultPopup : public PopupPage {
public:
    static const char* getPageName() { return "SingleArenaResultPopup"; }

    void onBackButtonPressed() override {}
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }
    void _onShowAnimFinished() override;
    using ParamTypes = PageParamTypes<uint32_t>;
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String(mIsWin ? "sky_bkg" : "defeat_bkg"); }
    void _onClose() override;

private:
    void _startRays();

    uint32_t mRaysColour = 0;
    bool mIsWin = false;
    uint32_t mPlace = 1;
};

} // namespace single_arena::ui
