// Stand-in for purchases: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace purchase {
void init();
void shutdown();
// No product information to ask for.
bool requestProductInfoIfNeeded();
} // namespace purchase
