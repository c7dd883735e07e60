// The equipment popups' creators, registered by name at static
// initialisation. Main thread only; nothing is returned.
#pragma once

namespace equip_logic::ui {

// Linking this file registers the creators; the game root calls this so that
// the program keeps the file.
void keepPopups();

} // namespace equip_logic::ui
