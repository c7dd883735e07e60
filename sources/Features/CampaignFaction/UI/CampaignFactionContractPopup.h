// The super contract's information: a panel with its title and description
// beside a character picture; both buttons only close it. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace campaign_faction::ui {

class CampaignFactionContractPopup : public PopupPage {
public:
    static const char* getPageName() { return "CampaignFactionContractPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;

private:
    void _content(UIElement* screen);
};

// Registers the popup's creator; later calls do nothing.
void registerContractPopup();

} // namespace campaign_faction::ui
