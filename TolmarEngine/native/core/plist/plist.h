// Stand-in for the property-list module: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace plist {
void init();
void shutdown();
} // namespace plist
