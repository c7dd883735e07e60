// The way into the idle quests popup from the main menu, the game-mode chooser
// and the quest shortcuts: the popup lives on the mode map page, so it opens
// there, after the page change or the context request it may need. Main
// thread only; the page manager owns the popup it opens.
#pragma once

namespace idle_quests::ui {

class IdleQuestsPopup {
public:
    static constexpr const char* kPageName = "IdleQuestsPopup";

    // Without the idle quests feature a report and nothing. A feature out of
    // date queues the game-mode chooser and reloads the context into the mode
    // map; from another page the popup is queued (once unlocked) and the mode
    // map opens; on the mode map, or on no page, the popup opens once unlocked.
    static void open();
};

} // namespace idle_quests::ui
