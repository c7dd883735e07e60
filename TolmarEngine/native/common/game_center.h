// Stand-in for the Game Center service: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace game_center {
void init();
void shutdown();
} // namespace game_center
