// The counters of a page's frame run, measured against a peer page's run so
// that the page's own cost per frame shows. Main thread only.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench_support {

// Sets "frame_p50_ms", "frame_p95_ms" and "allocations_per_frame" from the
// frames' seconds (sorted here, at least one). The peer's run (`peer`) keeps
// its median in `peerMedianMs`; the page's run, after it, adds
// "hud_ms_per_frame", its median above the peer's.
inline void reportPageFrames(benchmark::State& state, std::vector<double>& frames, uint64_t allocations,
                             bool peer, double& peerMedianMs) {
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_p50_ms"] = median;
    state.counters["frame_p95_ms"] = frames[frames.size() * 95 / 100] * 1000.0;
    state.counters["allocations_per_frame"] = double(allocations) / double(frames.size());
    if (peer)
        peerMedianMs = median;
    else if (peerMedianMs > 0.0)
        state.counters["hud_ms_per_frame"] = median - peerMedianMs;
}

} // namespace bench_support
