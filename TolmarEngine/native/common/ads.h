// Stand-in for the advertising bridge: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace ads {
void init();
void shutdown();
} // namespace ads
