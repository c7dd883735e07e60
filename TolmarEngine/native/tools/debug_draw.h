// Stand-in for debug drawing: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace debug_draw {
void init();
void shutdown();
// The per-frame debug pass inside app::draw.
void draw();
} // namespace debug_draw
