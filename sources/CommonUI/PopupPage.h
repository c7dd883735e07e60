// The base of every popup of the game and the one way popups open. Main
// thread only; the page manager owns the popups.
#pragma once

#include "sources/CommonUI/BasePage.h"

class PopupPage : public BasePage {
public:
    bool isPopup() const override { return true; }

    // Opens the popup registered as `name` with `param`; `listener` hears of
    // its close. Whether a popup was pushed.
    static bool show(const char* name, const UniParam<1024u>& param, PopupListener* listener);
};
