// The total recovery popup: every damaged unit of the periodic event as a
// card with its health, and Request, which heals them all for the price or
// explains why it cannot. Main thread only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace periodic_event::ui {

class PeriodicEventRecoveryPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventRecoveryPopup"; }

    void _onShow() override;
    void _updateScroller();
    void _onRequest();

    bool hasDamagedUnits() const { return mHasDamagedUnits; }

private:
    bool mHasDamagedUnits = false;
};

} // namespace periodic_event::ui
