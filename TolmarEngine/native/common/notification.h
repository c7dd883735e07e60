// Stand-in for notifications: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace notification {
void init();
void shutdown();
} // namespace notification
