// Stand-in for the text renderer and the text batcher: start and stop only,
// noted in the stand-in journal until the real module replaces it. Main thread only.
#pragma once

namespace textRenderer {
bool init();
void shutdown();
} // namespace textRenderer

namespace textBatcher {
void init();
void shutdown();
} // namespace textBatcher
