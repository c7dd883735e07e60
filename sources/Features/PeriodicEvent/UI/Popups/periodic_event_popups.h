// Registration of the periodic event's popups that change its units. Main
// thread only; the page manager owns the popups these creators make.
#pragma once

namespace periodic_event::ui {

// Registers the treatment, reinforcements, recovery, gain choice and gains
// list popups under their names; later calls do nothing.
void registerPopups();

} // namespace periodic_event::ui
