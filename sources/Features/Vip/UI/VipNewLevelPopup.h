// The popup that celebrates a new VIP level: the badge with its ribbon, the
// step from the previous level to the new one and what the new level brings.
// The popup queue opens it by name when the level rises. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace vip::ui {

class VipNewLevelPopup : public PopupPage {
public:
    static const char* getPageName() { return "VipNewLevelPopup"; }

    void _onClose() override;
    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_VIP_Levelup"); }
    String _getBlurElementName() override { return String("background"); }

    // The colour of the rays behind the badge.
    static constexpr unsigned kRaysColor = 0xFFFFED24u;
};

} // namespace vip::ui
