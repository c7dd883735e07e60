// Download streams: HTTP GETs whose bytes, progress and completion reach the
// callbacks given with each request, once per frame on the main thread.
// Main thread only. Bytes handed to a data callback are valid only during the
// call; a whole body handed over with *keep set is the callee's (tolmar_free).
#pragma once

#include <cstdint>
#include <functional>

namespace network_stream {

// success: the transfer ended without a transport error and on a 2xx answer.
// resumeRefused: a resumed request was not answered from its offset, so the
// caller's partial data is of no use.
using CompleteCallback =
    std::function<void(bool success, const char* url, uint64_t received, bool resumeRefused)>;
// percent is transferred * 100 / total, 0 while the total is unknown.
using ProgressCallback =
    std::function<void(const char* url, int64_t percent, int64_t transferred, bool* cancel)>;
using DataCallback = std::function<void(const char* url, const void* bytes, uint64_t length, bool* cancel)>;
using WholeCallback =
    std::function<void(bool success, const char* url, void* data, uint32_t size, bool* keep)>;

// Setting *cancel in a progress or data callback stops the transfer; no
// completion follows.
struct ChunkCallbacks {
    CompleteCallback onComplete;
    ProgressCallback onProgress;
    DataCallback onData;
};

bool init();
void shutdown();
void update(float frameSeconds);

// A download stream delivered in chunks, resumed after `resumeOffset` bytes.
bool startRequest(const char* url, const ChunkCallbacks& callbacks, uint64_t resumeOffset);
// A download stream whose whole body is handed over at the end.
bool startRequest(const char* url, const WholeCallback& onWhole);

// Bytes per second, 0 for no limit.
int64_t getSpeedLimit();

} // namespace network_stream
