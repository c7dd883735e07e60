// Stand-in for files and storages: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace file {
void init();
void shutdown();
} // namespace file
