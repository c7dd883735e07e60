// The popups of the base's main loop register themselves by name when their
// files are linked; the game root calls this so that the program keeps them.
// Main thread only.
#pragma once

namespace war_base::ui {

void keepMainLoopPopups();

} // namespace war_base::ui
