// Background throughput of the resource loader: 1,000 resources whose loader
// costs a fixed 1 ms, run by the loader's job while the main thread draws
// 60 frames a second, against a plain loop calling the same loader 1,000
// times on one worker thread. Reported: resources per second (until the main
// thread heard of the run's end), the job's time per resource over the load's
// cost, how late the end was heard, and progress events (event 75) per frame.
#include "TolmarEngine/native/common/resource_loader.h"
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/task.h"
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace resource_loader_bench {
namespace {

const unsigned kResources = bench_support::bySmoke(1000u, 50u);
constexpr auto kLoadCost = std::chrono::milliseconds(1);
constexpr auto kFrame = std::chrono::microseconds(16667);

using Clock = std::chrono::steady_clock;

// When the latest load ended, so the job's own time is seen apart from the
// frame in which the main thread hears of its end.
std::atomic<Clock::rep> gLastLoadEnd{0};

// Busy for exactly the load's cost: a sleep would add the scheduler's slack.
bool stubLoad(const char*, const char*, int, void**) {
    const auto until = Clock::now() + kLoadCost;
    auto now = Clock::now();
    while (now < until)
        now = Clock::now();
    gLastLoadEnd = now.time_since_epoch().count();
    return true;
}

bool stubUnload(const char*, void*) {
    return true;
}

constexpr resource_loader::TypeProcessor kStub{stubLoad, stubUnload};

const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        char name[16];
        for (unsigned i = 0; i < kResources; ++i) {
            std::snprintf(name, sizeof name, "r%04u.png", i);
            out.emplace_back(name);
        }
        return out;
    }();
    return list;
}

unsigned gProgressEvents = 0;
bool gRunEnded = false;

void onProgress(int) {
    ++gProgressEvents;
}

void onRunEnded(int) {
    gRunEnded = true;
}

struct Engine {
    Engine() {
        vary::init();
        vary::createQueue(0, {32, 0.01f, 0.05f, "ENGINE_VARY_APP_QUEUE"});
        event::init();
        task::init();
        resource_loader::init();
        resource_loader::setTypeProcessor(resource_loader::rtMaterial, &kStub);
        event::regHandler<event::Id::ResourceLoadingProgress, &onProgress>();
        event::regHandler<event::Id::ResourceLoadingFinished, &onRunEnded>();
    }
    ~Engine() {
        resource_loader::shutdown();
        resource_loader::setTypeProcessor(resource_loader::rtMaterial, nullptr);
        task::shutdown();
        event::shutdown();
        vary::shutdown();
    }
};

void BM_LoaderBackgroundRun(benchmark::State& state) {
    Engine engine;
    unsigned frames = 0;
    unsigned progressEvents = 0;
    double seconds = 0.0;
    double jobSeconds = 0.0;
    for (auto _ : state) {
        for (const std::string& name : names())
            resource_loader::requestLoad(resource_loader::rtMaterial, name.c_str(), "bench", 0);
        gProgressEvents = 0;
        gRunEnded = false;
        const auto start = Clock::now();
        resource_loader::processResourcesAsync();
        auto nextFrame = start;
        while (!gRunEnded) {
            nextFrame += kFrame;
            std::this_thread::sleep_until(nextFrame);
            vary::update(std::chrono::duration<float>(kFrame).count());
            ++frames;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        jobSeconds +=
            std::chrono::duration<double>(Clock::duration(gLastLoadEnd.load()) - start.time_since_epoch())
                .count();
        progressEvents += gProgressEvents;

        state.PauseTiming();
        for (const std::string& name : names())
            resource_loader::requestUnload(resource_loader::rtMaterial, name.c_str(), "bench", 0);
        resource_loader::processAll();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["resources_per_s"] = kResources * runs / seconds;
    state.counters["overhead_us_per_resource"] =
        (jobSeconds / runs / kResources - std::chrono::duration<double>(kLoadCost).count()) * 1e6;
    state.counters["end_heard_after_ms"] = (seconds - jobSeconds) / runs * 1e3;
    state.counters["progress_events_per_frame"] = double(progressEvents) / frames;
    state.counters["frames_per_run"] = frames / runs;
}

// The peer: the same loader called in a loop on one worker thread.
void BM_PlainWorkerLoop(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::thread worker([] {
            for (const std::string& name : names()) {
                void* handle = nullptr;
                benchmark::DoNotOptimize(stubLoad(name.c_str(), "bench", 0, &handle));
            }
        });
        worker.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double runs = double(state.iterations());
    state.counters["resources_per_s"] = kResources * runs / seconds;
    state.counters["overhead_us_per_resource"] =
        (seconds / runs / kResources - std::chrono::duration<double>(kLoadCost).count()) * 1e6;
}

BENCHMARK(BM_LoaderBackgroundRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWorkerLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace resource_loader_bench
