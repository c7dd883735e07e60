// The audio stand-in's memory over 100,000 frames of what the engine asks of
// it each frame (System::update), as the game runs it, against its peer in
// the same run: the same frames while a test records every call. Reports the
// resident size the frames added after a warm-up and the bytes a frame.
#include "platform/fmod/fmod.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>

namespace standin_frames_bench {
namespace {

constexpr int kFrames = 100000;
constexpr int kWarmUpFrames = 1000;

// The process's resident size now, in bytes; 0 when it cannot be read.
double residentBytes() {
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%*ld %ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void runFrames(benchmark::State& state, bool recorded) {
    audio::testing::reset();
    audio::testing::recordCalls(recorded);
    audio::studio::System* system = nullptr;
    if (audio::studio::System::create(&system, audio::kHeaderVersion) != audio::kOk ||
        system->initialize(64, audio::studio::kInitNormal, audio::studio::kCoreInitNormal, nullptr) !=
            audio::kOk) {
        state.SkipWithError("the stand-in's system did not start");
        return;
    }
    double grown = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            benchmark::DoNotOptimize(system->update());
        const double before = residentBytes();
        for (int frame = 0; frame < kFrames; ++frame)
            benchmark::DoNotOptimize(system->update());
        grown += residentBytes() - before;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rss_growth_mb"] = grown / runs / (1024.0 * 1024.0);
    state.counters["bytes_per_frame"] = grown / runs / kFrames;
    state.SetItemsProcessed(state.iterations() * kFrames);
    system->release();
    audio::testing::reset();
}

void BM_StandinFrames(benchmark::State& state) {
    runFrames(state, false);
}

void BM_StandinFramesRecorded(benchmark::State& state) {
    runFrames(state, true);
}

BENCHMARK(BM_StandinFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandinFramesRecorded)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace standin_frames_bench
