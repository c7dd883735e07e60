// Stand-in for download streams: start and stop only, noted in the stand-in journal
// until the real module replaces it. Main thread only.
#pragma once

namespace network_stream {
bool init();
void shutdown();
} // namespace network_stream
