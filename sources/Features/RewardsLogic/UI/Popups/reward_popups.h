// The reward popup's creator, registered by name at static initialisation.
// Main thread only; nothing is returned.
#pragma once

namespace rewards_logic::ui {

// Linking this file registers the creator; the game root calls this so that
// the program keeps the file.
void keepPopups();

} // namespace rewards_logic::ui
