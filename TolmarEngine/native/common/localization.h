// Stand-in for localization: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace localization {
void init();
void shutdown();
} // namespace localization
