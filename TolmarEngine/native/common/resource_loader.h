// Stand-in for the resource loader: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace resource_loader {
void init();
void shutdown();
} // namespace resource_loader
