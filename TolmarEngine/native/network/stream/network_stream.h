// The network layer's streams: start and stop (noted in the stand-in journal),
// and the CA file every TLS transfer checks its peer against. Main thread
// only; set the CA file before transfers start.
#pragma once

namespace network_stream {
bool init();
void shutdown();

// A file of CA certificates trusted instead of the system store; empty or
// null keeps the system store. Peers are always verified.
void setCAFile(const char* path);
} // namespace network_stream
