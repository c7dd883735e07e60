// The flash drawn where a touch begins: the least of it the pages and the
// game root ask for, counting the touches that would spawn one. Main thread
// only.
#pragma once

struct InputEvent;

namespace ui_tools {

// The game root starts and releases the helper with the UI services; both
// forget the flashes counted.
void initTapFx();
void releaseTapFx();
void onPageTouch(const InputEvent& touch);

namespace testing {
int tapEffects();
void resetTapEffects();
} // namespace testing

} // namespace ui_tools
