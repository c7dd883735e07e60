// The choose-game-mode popup's page-event hook (engine event 224), which the
// UI library registers at its set-up and removes at its shut-down. Main
// thread only.
#pragma once

namespace war_base::ui {

class ChooseGameModePopup {
public:
    static void regPageHook();
    static void unregPageHook();
};

} // namespace war_base::ui
