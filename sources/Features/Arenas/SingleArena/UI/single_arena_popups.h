// The single arena's popups, registered by the game root; later calls do
// nothing.
#pragma once

namespace single_arena::ui {

void registerPopups();

} // namespace single_arena::ui
