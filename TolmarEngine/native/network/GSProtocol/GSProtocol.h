// Stand-in for the game-server protocol client: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace GSProtocol {
bool init();
void shutdown();
} // namespace GSProtocol
