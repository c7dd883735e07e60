// Building the unit descriptions a battle start needs, over the placeholder
// unit atlases, each beside a peer in the same run:
//   BM_DescriptionsCold   all 76 descriptions built on a freshly started
//                         engine (atlases read from disk): ms_per_build;
//   BM_DescriptionsWarm   all 76 built again in the same engine, the atlases
//                         already read: ms_per_build;
//   BM_Resources          getResources of all 76: us_per_pass;
//   BM_FrameLookupPeer    every frame name those builds load, formatted with
//                         std::to_chars and found in an unordered_map of
//                         materials: us_per_pass, with cold_vs_lookup,
//                         warm_vs_lookup and resources_vs_lookup.
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/Features/Battle/View/Units/Descriptions/UnitDescription.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace unit_descriptions_bench {
namespace {

using battle::view::UnitAnimType;
using battle::view::UnitDescription;
using battle::view::UnitRegistrator;
using bench_support::secondsSince;

double gColdSeconds = 0.0;
double gWarmSeconds = 0.0;
double gResourcesSeconds = 0.0;

std::vector<std::shared_ptr<UnitDescription>> buildAll() {
    std::vector<std::shared_ptr<UnitDescription>> built;
    for (const UnitRegistrator& record : UnitRegistrator::getAll())
        built.push_back(UnitDescription::get(record.name, 1.0f));
    return built;
}

void BM_DescriptionsCold(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<battle_view_bench::StartedEngine> engine(std::in_place);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<UnitDescription>> built = buildAll();
        seconds += secondsSince(start);
        state.PauseTiming();
        built.clear();
        engine.reset();
        state.ResumeTiming();
    }
    gColdSeconds = bench_support::perIteration(state, seconds);
    state.counters["ms_per_build"] = gColdSeconds * 1e3;
}

void BM_DescriptionsWarm(benchmark::State& state) {
    battle_view_bench::StartedEngine engine;
    buildAll();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<UnitDescription>> built = buildAll();
        seconds += secondsSince(start);
        state.PauseTiming();
        built.clear();
        state.ResumeTiming();
    }
    gWarmSeconds = bench_support::perIteration(state, seconds);
    state.counters["ms_per_build"] = gWarmSeconds * 1e3;
}

void BM_Resources(benchmark::State& state) {
    battle_view_bench::StartedEngine engine;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const UnitRegistrator& record : UnitRegistrator::getAll())
            benchmark::DoNotOptimize(UnitDescription::getResources(record.name, true));
        seconds += secondsSince(start);
    }
    gResourcesSeconds = bench_support::perIteration(state, seconds);
    state.counters["us_per_pass"] = gResourcesSeconds * 1e6;
}

// One frame the descriptions load: its format's fixed part, its number and width.
struct FrameName {
    std::string prefix;
    int number;
    int width;
};

// Every frame of every loaded variant, as the descriptions name them.
std::vector<FrameName> loadedFrames(std::unordered_map<std::string, Material*>& materials) {
    std::vector<FrameName> frames;
    for (const std::shared_ptr<UnitDescription>& description : buildAll())
        for (const UnitDescription::Anim& anim : description->anims)
            for (int storage : anim.frameStorages) {
                AnimSprite* sprite = AnimSprite::create(storage, 0);
                const std::string format = anim.info->framesFormat.data();
                const size_t conversion = format.find('%');
                const int width = format[conversion + 2] - '0';
                for (int i = 0; i < sprite->getNumFrames(); ++i) {
                    sprite->setFrame(i);
                    frames.push_back({format.substr(0, conversion), i, width});
                    materials.emplace(sprite->getMaterial()->getName().data(), sprite->getMaterial());
                }
                sprite->destroy();
            }
    return frames;
}

void BM_FrameLookupPeer(benchmark::State& state) {
    battle_view_bench::StartedEngine engine;
    std::unordered_map<std::string, Material*> materials;
    const std::vector<FrameName> frames = loadedFrames(materials);
    double seconds = 0.0;
    std::string name;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const FrameName& frame : frames) {
            char digits[16];
            const auto [end, error] = std::to_chars(digits, digits + sizeof(digits), frame.number);
            const int length = int(end - digits);
            name = frame.prefix;
            name.append(size_t(std::max(0, frame.width - length)), '0');
            name.append(digits, end);
            benchmark::DoNotOptimize(materials.find(name));
        }
        seconds += secondsSince(start);
    }
    const double perPass = bench_support::perIteration(state, seconds);
    state.counters["frames"] = double(frames.size());
    state.counters["us_per_pass"] = perPass * 1e6;
    if (gColdSeconds > 0.0)
        state.counters["cold_vs_lookup"] = gColdSeconds / perPass;
    if (gWarmSeconds > 0.0)
        state.counters["warm_vs_lookup"] = gWarmSeconds / perPass;
    if (gResourcesSeconds > 0.0)
        state.counters["resources_vs_lookup"] = gResourcesSeconds / perPass;
}

BENCHMARK(BM_DescriptionsCold)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(5, 1));
BENCHMARK(BM_DescriptionsWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resources)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLookupPeer)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace unit_descriptions_bench
