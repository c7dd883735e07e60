// The reward popup's creator, registered by name at static initialisation,
// and the reward cards' leaving out of the kinds the rewards logic skips.
// Main thread only; nothing is returned.
#pragma once

namespace rewards_logic::ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace rewards_logic::ui
