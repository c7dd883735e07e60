// Registration of the periodic event's popups: those that change its units,
// the multiplier choice and the victory, and those of its page's mission. Main thread only; the page manager
// owns the popups these creators make.
#pragma once

namespace periodic_event::ui {

// Registers the treatment, reinforcements, recovery, gain choice, gains
// list, multiplier choice and victory popups under their names; later calls
// do nothing.
void registerPopups();
// Registers the popups the event page opens by name: the army, the level's
// outro and the enemy briefing; later calls do nothing.
void registerMissionPopups();

} // namespace periodic_event::ui
