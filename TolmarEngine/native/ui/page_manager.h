// Stand-in for the page manager: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace page_manager {
void init();
void shutdown();
} // namespace page_manager
