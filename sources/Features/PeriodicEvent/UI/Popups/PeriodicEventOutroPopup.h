// The banner over the event page after a level's reward: the part just
// finished, or the whole mission on a ribbon, between two stars; it closes
// by itself after a few seconds or at a tap. Main thread only; the page
// manager owns the popup.
#pragma once

#include "TolmarEngine/native/tools/Timer.h"
#include "sources/CommonUI/PopupPage.h"

namespace periodic_event::ui {

class PeriodicEventOutroPopup : public PopupPage {
public:
    static const char* getPageName() { return "PeriodicEventOutroPopup"; }
    static constexpr float kPartSeconds = 3.0f;
    static constexpr float kMissionSeconds = 10.0f;

    ~PeriodicEventOutroPopup() override;

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    String _getOpenSound() override { return String("Global_Transition"); }

private:
    void _closeNow();

    Timer::Owner mCloseTimer;
};

} // namespace periodic_event::ui
