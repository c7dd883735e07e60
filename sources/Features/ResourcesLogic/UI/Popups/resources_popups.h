// The resource info, search and faction emblem popups' creators, registered
// by name at static initialisation. Main thread only; nothing is returned.
#pragma once

namespace resources_logic::ui {

// Linking this file registers the creators; the game root calls this so that
// the program keeps the file.
void keepPopups();

} // namespace resources_logic::ui
