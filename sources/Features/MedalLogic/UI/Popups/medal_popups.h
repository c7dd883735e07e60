// The medal popups' creators, registered by name at static initialisation.
// Main thread only; nothing is returned.
#pragma once

namespace medal_logic::ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace medal_logic::ui
