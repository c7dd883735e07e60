// Stand-in for the texture cache directory: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace texcache {
void init();
void shutdown();
} // namespace texcache
