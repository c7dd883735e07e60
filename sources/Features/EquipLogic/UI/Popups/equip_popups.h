// The equipment popups' creators, registered by name at static
// initialisation. Main thread only; nothing is returned.
#pragma once

namespace equip_logic::ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace equip_logic::ui
