// The campaign's global map while the tutorial runs: at the second country's
// first mission the change of country waits under a shade and a word from
// the helper until the player taps, and the map closes by itself after it.
// Main thread only; the page manager owns the popup, the popup its shade.
#pragma once

#include "sources/Features/Campaign/UI/Popups/CampaignGlobalMapPopup.h"

namespace tutorial_logic::ui {

class CampaignGlobalMapPopup_Tutorial : public campaign::ui::CampaignGlobalMapPopup {
public:
    static const char* getPageName() { return "CampaignGlobalMapPopup_Tutorial"; }

    void _onClose() override;
    void _onShow() override;
    // False at the second country's first mission, where the tap starts it.
    bool _canStartChangeCountryAnim() override;

    UIElement* getShade() const { return mShade; }

private:
    void _onShadeTap();
    void _destroyShade();

    UIElement* mShade = nullptr;
};

} // namespace tutorial_logic::ui
