// The popups of the base's main loop, opened by name: the game root's call
// registers them. Main thread only.
#pragma once

namespace war_base::ui {

void registerMainLoopPopups();

} // namespace war_base::ui
