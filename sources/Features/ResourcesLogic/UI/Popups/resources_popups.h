// The resource info, search and faction emblem popups' creators, registered
// by name at static initialisation. Main thread only; nothing is returned.
#pragma once

namespace resources_logic::ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace resources_logic::ui
