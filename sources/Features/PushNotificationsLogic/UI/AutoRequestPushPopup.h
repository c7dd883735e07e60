// The push reminder the popup queue shows when an automatic attempt is due:
// showing it uses the attempt up, and accepting opens the player popup on
// its settings tab, where the player turns notifications on. Main thread
// only; the page manager owns the popup.
#pragma once

#include "sources/CommonUI/PopupPage.h"

namespace push_notifications_logic::ui {

class AutoRequestPushPopup : public PopupPage {
public:
    static const char* getPageName() { return "AutoRequestPushPopup"; }

    void _onShow() override;
    void _initShowUIEffect() override;
    void _initHideUIEffect() override;
    void _collectAtlases() override;
};

// Registers the reminder; later calls do nothing.
void registerPopups();

} // namespace push_notifications_logic::ui
