// One VYX battle logic step on the three-road field with 200 live units (100
// a side, spread over the three roads, the smart army on so tanks and
// artillery search with the VYX target finder): microseconds and heap
// allocations per step over 10 s of battle. The floor, in the same run, is
// the same battle with every unit's target search turned off (a finder that
// never looks), so the difference is what target search costs.
//
// Measured on the shared development machine (loaded by other builds) in
// the RelWithDebInfo build, medians of 3 on one core: 38.6 us and 191
// allocations per step against the floor's 10.9 us and 0.12, 3.5 times.
#include "TolmarEngine/native/core/task.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/TargetFinder.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace vyx_step_bench {
namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

constexpr float kStep = 1.0f / 60.0f;
const int kSteps = bench_support::bySmoke(10, 1) * 60;
constexpr int kPerSide = 100;

// The VYX config, the three-road field, and the task module that marks this
// thread as the main one the context's reads ask for.
void installVyxConfig() {
    static const bool tasks = (vary::init(), task::init(), true);
    (void)tasks;
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem vyx = plist::Elem(root).addDict("vyx");
    vyx.addBool("smart_army", true);
    plist::Elem subtypes = vyx.addDict("subtype_priority");
    plist::Elem targets = subtypes.addDict("priority_target");
    targets.addString("tank", "infantry");
    targets.addString("artillery", "tank");
    config::set(27, root, nullptr);
    vyx_current_battle_context::testing::setLayout(true, false);
}

struct Battle {
    explicit Battle(bool search) {
        manager.createQueue(Battlefield::kBattleQueue, {1 << 16, 0.01f, 0.05f, "vyx_bench_queue"});
        manager.createQueue(Battlefield::kPauseQueue, {128, 0.01f, 0.05f, "vyx_bench_queue"});
        manager.createQueue(Battlefield::kPauseViewQueue, {128, 0.01f, 0.05f, "vyx_bench_queue"});
        field = std::make_unique<VYXBattlefield>();
        field->getRandom().seed(1);
        field->init(&context, &manager, 0);
        // Headquarters that outlast the run.
        for (BattleUnit* unit : field->getUnits(Team::Both, -1, false))
            unit->setMaxHealth(1000000000);
        for (int i = 0; i < kPerSide; ++i) {
            for (Team team : {Team::Left, Team::Right}) {
                Unit model;
                model.init(Unit::Name(i % bench_support::kFightingUnitKinds), Unit::Tier::Rare, 10, true);
                const int road = i % 3;
                const float across =
                    battle::vyx_getLinePosition(unsigned(3 * road + i / 3 % 3), true, nullptr);
                const float distance = 40 + float(i / 9) * 6;
                battle::EventPoint at{team == Team::Left ? distance : 200 - distance, across};
                BattleUnit* unit =
                    field->createBattleUnit(team, gameAPI::EquippedUnitWithState(model), at, false, false, 1);
                if (unit && !search)
                    unit->setTargetFinder(std::make_unique<bench_support::NoSearch>());
            }
        }
        field->start();
    }

    VaryManager manager;
    BattleContext context;
    std::unique_ptr<VYXBattlefield> field;
};

void run(benchmark::State& state, bool search) {
    const bench_support::AllocationCounting counting;
    bench_support::setup();
    installVyxConfig();
    int64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(search);
        const uint64_t before = bench_support::heapAllocations();
        state.ResumeTiming();
        int step = 0;
        for (; step < kSteps && !battle.field->isFinished(); ++step)
            battle.manager.update(kStep);
        state.PauseTiming();
        allocations += bench_support::heapAllocations() - before;
        steps += step;
        state.ResumeTiming();
    }
    state.counters["us_per_step"] =
        benchmark::Counter(double(steps) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = double(allocations) / double(std::max<int64_t>(steps, 1));
    state.counters["steps"] = double(steps) / double(state.iterations());
}

void VyxStep(benchmark::State& state) {
    run(state, true);
}
void VyxStepNoTargetSearch(benchmark::State& state) {
    run(state, false);
}

} // namespace

BENCHMARK(VyxStep)->Unit(benchmark::kMillisecond);
BENCHMARK(VyxStepNoTargetSearch)->Unit(benchmark::kMillisecond);

} // namespace vyx_step_bench
