// The full-screen celebration of a new player level: the medal with wings,
// the old and new level and the level-up reward; a tap anywhere closes it and
// the next queued level-up follows. Opened by the popup queue with the new
// level (an unsigned above 0). Main thread only; the page manager owns it.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace player_info::ui {

class ProfileNewLevelPopup : public PopupPage {
public:
    static const char* getPageName() { return "ProfileNewLevelPopup"; }

    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    using ParamTypes = PageParamTypes<unsigned>;
    // Only an unsigned level above 0 (level 0 has no level before it).
    bool _validateCreationParam(Params& params) override;
    String _getBlurElementName() override { return String("background"); }
    void _collectAtlases() override;

private:
    unsigned mLevel = 0;
};

} // namespace player_info::ui
