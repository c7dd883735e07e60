// Stand-in for the FMOD Studio wrapper: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace tolmar_fmod {
void init();
void shutdown();
} // namespace tolmar_fmod
