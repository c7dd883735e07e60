// The single arena's entry popups, registered by the game root.
#pragma once

namespace single_arena::ui {

void registerPopups();

} // namespace single_arena::ui
