// The store sellers' sign-in notice shown as the game's confirmation dialog
// with one OK button. Main thread only; the dialog owns its copy of the text.
#pragma once

namespace purchase_attention {

// Makes every store seller show its notice through the dialog; called by the
// game root at start-up, undone with false.
void install(bool installed = true);

} // namespace purchase_attention
