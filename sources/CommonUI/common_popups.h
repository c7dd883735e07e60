// The shared popups many features open by name (help, languages and the
// yes/no dialogs). Main thread only.
#pragma once

namespace common_ui {

// Registers the popups' creators; later calls do nothing.
void registerPopups();

} // namespace common_ui
