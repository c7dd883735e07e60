// The flash drawn where a touch begins: the least of it the pages ask for,
// counting the touches that would spawn one. Main thread only.
#pragma once

struct InputEvent;

namespace ui_tools {

void onPageTouch(const InputEvent& touch);

namespace testing {
int tapEffects();
void resetTapEffects();
} // namespace testing

} // namespace ui_tools
