// The popup queue: popups waiting for their turn until the player is free to
// see them. Main thread only; set up by the UI library's set-up and torn down
// by its release.
#pragma once

namespace ui_popup_queue {

void init();
void release();

} // namespace ui_popup_queue
