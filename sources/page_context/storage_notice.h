// Tells the player in the game when the device could not keep what it holds
// of his game: a purchase record or a save found damaged and set aside, or a
// file the storage would not take. Each once, one at a time, over the page he
// stands on when no other popup is open. Main thread; the page context starts
// and stops it, and what was told is remembered for the process.
#pragma once

namespace storage_notice {

void start();
void stop();

} // namespace storage_notice
