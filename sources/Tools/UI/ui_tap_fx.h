// The flash drawn where a touch begins: a "tap_fx" image that fades in,
// grows and fades out within 0.6 s above everything. Main thread only; the
// helper holds one reference on the material between init and release, and
// each flash belongs to the screen until its animation ends.
#pragma once

#include <glm/vec2.hpp>

struct InputEvent;

namespace ui_tools {

// The game root starts and releases the helper with the UI services.
// Without the material (none loaded and no "textures/ui/icons/tap_fx.png")
// no flash is drawn and nothing is reported.
void initTapFx();
void releaseTapFx();
// A touch that begins alone spawns a flash at its position.
void onPageTouch(const InputEvent& touch);
void spawnTapFx(const glm::vec2& pos);

namespace testing {
// Touches that began alone since the last reset, drawn or not.
int tapEffects();
void resetTapEffects();
} // namespace testing

} // namespace ui_tools
