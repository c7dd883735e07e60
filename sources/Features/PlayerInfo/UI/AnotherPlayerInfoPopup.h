// The least of another player's info popup: registered under its name and
// taking its profile parameter, with nothing on it yet. Main thread only;
// the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace player_info::ui {

class AnotherPlayerInfoPopup : public PopupPage {
public:
    static const char* getPageName() { return "AnotherPlayerInfoPopup"; }

    // Only a player_info::ui::lib::ProfileInfo.
    bool _validateCreationParam(Params& params) override;
};

// Registers the popup; later calls do nothing.
void registerAnotherPlayerInfoPopup();

} // namespace player_info::ui
