// The particle load of the battle effects: 10 s of battle at 60 frames per
// second, seeded, with N generic fires and 10 stuns over the placeholder
// pictures on a 1024 × 768 software view.
//   BM_ParticleScene/fires:N  us_q19 and us_q20 (µs per frame in the sprite
//                             queue and the effects queue), peak_q19 (the
//                             most sprites queue 19 held, of its 4,096),
//                             full_frames (frames that ended with the queue
//                             full: game sprites were refused in them),
//                             peak_demand (the peak of the same run with a
//                             queue that never fills), raster_ms (one draw of
//                             the scene at 5 s) and sprites (what it drew);
//   BM_Sdl2SoftwareSprites/N  SDL2's software renderer drawing the same
//                             sprite rectangles with the quad scene's
//                             texture, with raster_vs_sdl = raster_ms / SDL
//                             and its CPU-time form raster_cpu_vs_sdl.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "bench/support/bench_timing.h"
#include "bench/support/quads_scene.h"
#include "bench/support/smoke_size.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "bench/vantor_battle_view/sprite_list_peer.h"
#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"
#include "sources/Features/Battle/View/Effects/EffectStun/EffectStun.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace particles_bench {
namespace {

using battle::view::Effect;
using battle::view::EffectDescription;
using battle_view_bench::Engine;
using bench_support::secondsSince;
using Clock = std::chrono::steady_clock;

const int kFrames = bench_support::bySmoke(600, 60);
constexpr float kFrame = 1.0f / 60.0f;
const int kSnapshotFrame = kFrames / 2;
const int kDraws = bench_support::bySmoke(20, 2);
constexpr int kStuns = 10;
constexpr unsigned kBattleCapacity = 4096;
// A queue just before 19 and the effects queue's own objects mark where each
// queue's part of a frame begins and ends.
constexpr int kMarkQueue = 18;

using sprite_list_peer::Rect;
std::map<int64_t, std::vector<Rect>> gSnapshots;
std::map<int64_t, double> gRasterSeconds;
std::map<int64_t, double> gRasterCpuSeconds;

// Notes the time at which its queue reaches it.
class Mark : public Vary {
public:
    bool update(float) override {
        at = Clock::now();
        return true;
    }
    Clock::time_point at;
};

uint32_t gDraws = 0;
uint32_t scriptedRandom() {
    return gDraws = gDraws * 1664525u + 1013904223u;
}
int scriptedRand() {
    return int(scriptedRandom() >> 1);
}

struct SceneFigures {
    double q19Seconds = 0.0, q20Seconds = 0.0;
    unsigned peak = 0, fullFrames = 0;
};

// Runs the scene for its 10 s (1 s in the smoke run) on a queue 19 of
// `capacity`; `atSnapshot` runs once, after the frame halfway.
SceneFigures runScene(int fires, unsigned capacity, const std::function<void(Engine&)>& atSnapshot) {
    gDraws = 12345;
    math::setRandomSource(&scriptedRandom);
    EmitterAffector::setRandomSource(&scriptedRand);
    Mark start, middle, end;
    Engine engine(capacity, quads_scene::kWidth, quads_scene::kHeight, [&] {
        vary::createQueue(kMarkQueue, {4, 0.01f, 0.05f, "BENCH_MARK_QUEUE"});
        vary::add(&start, kMarkQueue);
        vary::add(&middle, Effect::kEffectsQueue);
    });
    vary::add(&end, Effect::kEffectsQueue);

    std::vector<std::shared_ptr<battle::view::SquadAnchor>> squads;
    const EffectDescription fire{
        Effect::Type::GenericFire,
        UniParam<128u>(battle::view::EffectGenericFire::Params{{0.0f, -12.0f}, {80.0f, 55.0f}})};
    const EffectDescription stun{Effect::Type::Stun,
                                 UniParam<128u>(battle::view::EffectStun::Params{{0.0f, -50.0f}})};
    for (int i = 0; i < fires; ++i) {
        Effect::DynamicParams common({math::randomFloat(60.0f, 960.0f), math::randomFloat(100.0f, 700.0f)},
                                     300);
        common.time = float(kFrames) * kFrame;
        Effect::createAndStart(&fire, common);
    }
    for (int i = 0; i < kStuns; ++i) {
        auto squad = std::make_shared<battle::view::SquadAnchor>();
        squad->position = {math::randomFloat(60.0f, 960.0f), math::randomFloat(100.0f, 700.0f)};
        squads.push_back(squad);
        Effect::DynamicParams common({0.0f, 0.0f}, 300);
        common.time = float(kFrames) * kFrame;
        common.target = squad;
        Effect::createAndStart(&stun, common);
    }

    SceneFigures figures;
    for (int frame = 0; frame < kFrames; ++frame) {
        vary::update(kFrame);
        figures.q19Seconds += std::chrono::duration<double>(middle.at - start.at).count();
        figures.q20Seconds += std::chrono::duration<double>(end.at - middle.at).count();
        const unsigned held = vary::getNumObjects(Effect::kViewQueue);
        figures.peak = std::max(figures.peak, held);
        figures.fullFrames += held == capacity ? 1 : 0;
        if (frame == kSnapshotFrame && atSnapshot)
            atSnapshot(engine);
    }
    figures.q19Seconds /= kFrames;
    figures.q20Seconds /= kFrames;
    vary::remove(&start);
    vary::remove(&middle);
    vary::remove(&end);
    vary::removeQueue(kMarkQueue);
    EmitterAffector::setRandomSource(nullptr);
    math::setRandomSource(nullptr);
    return figures;
}

void BM_ParticleScene(benchmark::State& state) {
    const int fires = int(state.range(0));
    for (auto _ : state) {
        const SceneFigures figures = runScene(fires, kBattleCapacity, [&](Engine& engine) {
            gSnapshots[fires] = sprite_list_peer::visibleSprites();
            const auto drawStart = Clock::now();
            const double cpuStart = quads_scene::processCpuSeconds();
            for (int i = 0; i < kDraws; ++i)
                engine.view().frame([] { app::draw(); });
            gRasterSeconds[fires] = secondsSince(drawStart) / kDraws;
            gRasterCpuSeconds[fires] = (quads_scene::processCpuSeconds() - cpuStart) / kDraws;
        });
        const SceneFigures demand = runScene(fires, 1u << 20, {});
        state.counters["us_q19"] = figures.q19Seconds * 1e6;
        state.counters["us_q20"] = figures.q20Seconds * 1e6;
        state.counters["peak_q19"] = figures.peak;
        state.counters["full_frames"] = figures.fullFrames;
        state.counters["peak_demand"] = demand.peak;
        state.counters["raster_ms"] = gRasterSeconds[fires] * 1e3;
        state.counters["sprites"] = double(gSnapshots[fires].size());
    }
}

void BM_Sdl2SoftwareSprites(benchmark::State& state) {
    const int fires = int(state.range(0));
    const auto found = gSnapshots.find(fires);
    if (found == gSnapshots.end()) {
        state.SkipWithError("the scene of that size has not run");
        return;
    }
    sprite_list_peer::Timing sdl;
    if (!sprite_list_peer::drawWithSdl(state, found->second, sdl))
        return;
    state.counters["raster_vs_sdl"] = gRasterSeconds[fires] / sdl.seconds;
    state.counters["raster_cpu_vs_sdl"] = gRasterCpuSeconds[fires] / sdl.cpuSeconds;
}

BENCHMARK(BM_ParticleScene)
    ->ArgName("fires")
    ->Arg(5)
    ->Arg(20)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl2SoftwareSprites)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace particles_bench
