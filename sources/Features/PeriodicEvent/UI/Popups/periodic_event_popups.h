// Registration of the periodic event's popups: those that change its units,
// the multiplier choice and the victory. Main thread only; the page manager
// owns the popups these creators make.
#pragma once

namespace periodic_event::ui {

// Registers the treatment, reinforcements, recovery, gain choice, gains
// list, multiplier choice and victory popups under their names; later calls
// do nothing.
void registerPopups();

} // namespace periodic_event::ui
