// The registration of the main campaign's popups by name: the briefing, the
// world map, the country slides and their menu. Main thread only; the creators live for
// the program.
#pragma once

namespace campaign::ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace campaign::ui
