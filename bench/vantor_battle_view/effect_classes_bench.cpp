// Starting the battle effects on the placeholder pictures, each beside a peer
// in the same run:
//   BM_BulletHitStart/N  N createAndStart of kind 8 (bullet ground hit):
//                        ns_per_effect, allocs_per_effect and anim_keys_share
//                        (the part of the time spent listing the kind's keys);
//   BM_MakeSharedPeer/N  std::make_shared of an object of the same size plus a
//                        vector push, with start_vs_make_shared;
//   BM_TracerStart/N     N tracers at random angles (one trail template per
//                        whole degree): us_per_projectile;
//   BM_NameLookupPeer/N  an unordered_map lookup of the same template names,
//                        with tracer_vs_lookup.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/math/math_common.h"
#include "bench/support/allocation_count.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace effect_classes_bench {
namespace {

using battle::view::Effect;
using battle::view::EffectDescription;
using bench_support::secondsSince;

std::map<int64_t, double> gStartSeconds;
std::map<int64_t, double> gTracerSeconds;

using battle_view_bench::Engine;

Effect::DynamicParams placement() {
    Effect::DynamicParams common({100.0f, 50.0f}, 300);
    common.time = 0.0f;
    return common;
}

void BM_BulletHitStart(benchmark::State& state) {
    const bench_support::AllocationCounting counting;
    const int count = int(state.range(0));
    Engine engine;
    const EffectDescription hit{Effect::Type::BulletGroundHit,
                                UniParam<128u>(battle::view::EffectSimple::Params{})};
    // Held while the run lasts, so the pictures load once, as in a battle.
    std::shared_ptr<Effect> warm = Effect::createAndStart(&hit, placement());
    double seconds = 0.0;
    double keysSeconds = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t allocationsBefore = bench_support::heapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(Effect::createAndStart(&hit, placement()));
        seconds += secondsSince(start);
        allocations += bench_support::heapAllocations() - allocationsBefore;
        const auto keysStart = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(Effect::getAnimKeys(Effect::Type::BulletGroundHit));
        keysSeconds += secondsSince(keysStart);
        state.PauseTiming();
        Engine::clear();
        state.ResumeTiming();
    }
    warm.reset();
    const double perRun = bench_support::perIteration(state, seconds);
    gStartSeconds[count] = perRun;
    state.counters["ns_per_effect"] = perRun * 1e9 / count;
    state.counters["allocs_per_effect"] =
        double(allocations) / double(std::max<int64_t>(1, state.iterations())) / count;
    state.counters["anim_keys_share"] = keysSeconds / std::max(seconds, 1e-12);
}

void BM_MakeSharedPeer(benchmark::State& state) {
    struct SameSize {
        unsigned char bytes[sizeof(battle::view::EffectBulletGroundHit)];
    };
    const int count = int(state.range(0));
    double seconds = 0.0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<SameSize>> made;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            made.push_back(std::make_shared<SameSize>());
        seconds += secondsSince(start);
        benchmark::DoNotOptimize(made.data());
    }
    const double perRun = bench_support::perIteration(state, seconds);
    state.counters["ns_per_object"] = perRun * 1e9 / count;
    if (gStartSeconds.count(count))
        state.counters["start_vs_make_shared"] = gStartSeconds[count] / perRun;
}

// Angles drawn once per size, shared by the tracers and their peer.
std::vector<float> randomAngles(int count) {
    std::vector<float> angles;
    for (int i = 0; i < count; ++i)
        angles.push_back(math::randomFloat(-179.0f, 179.0f));
    return angles;
}

std::vector<float>& anglesFor(int count) {
    static std::map<int, std::vector<float>> angles;
    if (!angles.count(count))
        angles[count] = randomAngles(count);
    return angles[count];
}

void BM_TracerStart(benchmark::State& state) {
    const int count = int(state.range(0));
    Engine engine;
    battle::view::EffectProjectile::Params tracer;
    tracer.kind = battle::view::EffectProjectile::kTracer;
    const EffectDescription shot{Effect::Type::BigBulletProjectile, UniParam<128u>(tracer)};
    const std::vector<float>& angles = anglesFor(count);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (float angle : angles) {
            Effect::DynamicParams common = placement();
            common.time = 0.5f;
            common.targetPosition =
                common.position + 200.0f * glm::vec2(std::cos(angle / 57.2958f), std::sin(angle / 57.2958f));
            benchmark::DoNotOptimize(Effect::createAndStart(&shot, common));
        }
        seconds += secondsSince(start);
        state.counters["templates"] = double(GameSpriteTemplate::getNumTemplates());
        state.PauseTiming();
        Engine::clear();
        state.ResumeTiming();
    }
    const double perRun = bench_support::perIteration(state, seconds);
    gTracerSeconds[count] = perRun;
    state.counters["us_per_projectile"] = perRun * 1e6 / count;
}

void BM_NameLookupPeer(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<std::string> names;
    std::unordered_map<std::string, int> templates;
    for (float angle : anglesFor(count)) {
        names.push_back("Trace Template Big " + std::to_string(int(angle)));
        templates.emplace(names.back(), 0);
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& name : names)
            benchmark::DoNotOptimize(templates.find(name));
        seconds += secondsSince(start);
    }
    const double perRun = bench_support::perIteration(state, seconds);
    state.counters["us_per_lookup"] = perRun * 1e6 / count;
    if (gTracerSeconds.count(count))
        state.counters["tracer_vs_lookup"] = gTracerSeconds[count] / perRun;
}

const int kEffects = bench_support::bySmoke(10000, 500);
BENCHMARK(BM_BulletHitStart)->Arg(kEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeSharedPeer)->Arg(kEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracerStart)->Arg(kEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameLookupPeer)->Arg(kEffects)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace effect_classes_bench
