// The registration of the main campaign's popups by name: the briefing, the
// world map, the country slides and their menu. Main thread only; the creators live for
// the program.
#pragma once

namespace campaign::ui {

// Linking the creators registers the popups; the game root and tests that
// open them by name call this so that the program keeps them.
void keepPopups();

} // namespace campaign::ui
