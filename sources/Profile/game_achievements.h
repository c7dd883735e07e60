// The game's achievements on the platform's game service: the hooks the game
// root calls at start and at shutdown. This program subscribes to nothing and
// submits no achievement, so the module only keeps its reset state. Main
// thread only.
#pragma once

namespace game_achievements {

// No service (17), not connected, nothing submitted.
void init();
// Leaves the state reset; there is no subscription to drop.
void shutdown();

} // namespace game_achievements
