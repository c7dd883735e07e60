// Stand-in for downloadable content: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace content {
void init();
void shutdown();
} // namespace content
