// The campaign page's name, by which the main pages and popups switch to it.
// Any thread; the text is static.
#pragma once

namespace campaign::ui {

class CampaignPage {
public:
    static const char* getPageName() { return "CampaignPage"; }
};

} // namespace campaign::ui
