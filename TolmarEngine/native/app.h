// The engine's entry points: start, frame, touches and life-cycle notices.
// Main thread only.
#pragma once

namespace app {
// Allocation failure: sends event 7 with the size so listeners can free caches.
void onOutOfMemory(unsigned size);
} // namespace app
