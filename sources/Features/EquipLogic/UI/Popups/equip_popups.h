// The equipment popups' creators and the inventory popup's, which lists the
// equipment with the medals and resources the player holds. Main thread only; nothing is returned.
#pragma once

namespace equip_logic::ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace equip_logic::ui
