// One battle logic step of N units a side on the test line (seeded, 1/60 s,
// 90 s of battle or until a side is gone): microseconds per step, simulated
// seconds per wall second and heap allocations per step. The floor, in the
// same run, is the same loop over the same battle with the units taken out
// of the logic queue: what the battlefield, bullets and the queue cost.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/allocation_count.h"
#include "bench/support/unit_stats_config.h"
#include "tests/support/battle/line_battlefield.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSteps = 90 * 60;

// Engine configs with fighting numbers for every kind.
struct Setup {
    Setup() {
        event::init();
        plist::init();
        config::init();
        bench_support::installUnitStatsConfig();
        plist::Elem kinds = plist::Elem(config::get(65)).getElem("stats");
        for (int name = 0; name < bench_support::kFightingUnitKinds; ++name) {
            plist::Elem kind = kinds.getElem(Unit::nameToString(Unit::Name(name)));
            kind.addFloat("hp", 2000);
            kind.addFloat("fire_rate", 1.0f + float(name % 3) * 0.25f);
            kind.addFloat("dist_min", 40.0f + float(name % 5) * 10);
            kind.addFloat("dist_max", 60.0f + float(name % 5) * 10);
            kind.addFloat("speed", 12);
            kind.addFloat("bullet_speed", 500);
            kind.addFloat("acc_time", 0.5f);
            kind.addFloat("dec_time", 0.3f);
        }
        Unit::initSystem(1);
    }
    ~Setup() {
        config::shutdown();
        plist::shutdown();
        event::shutdown();
    }
};

Setup& setup() {
    static Setup instance;
    return instance;
}

struct Battle {
    explicit Battle(int perSide) {
        manager.createQueue(Battlefield::kBattleQueue, {1 << 16, 0.01f, 0.05f, "battle_bench_queue"});
        manager.createQueue(Battlefield::kPauseQueue, {128, 0.01f, 0.05f, "battle_bench_queue"});
        manager.createQueue(Battlefield::kPauseViewQueue, {128, 0.01f, 0.05f, "battle_bench_queue"});
        field = std::make_unique<battle_test::LineBattlefield>();
        field->getRandom().seed(1);
        field->init(&context, &manager, 90);
        for (int i = 0; i < perSide; ++i) {
            for (Team team : {Team::Left, Team::Right}) {
                Unit model;
                model.init(Unit::Name(i % bench_support::kFightingUnitKinds), Unit::Tier::Rare, 10, true);
                const float x = team == Team::Left ? float(i % 10) * 8 : 400 - float(i % 10) * 8;
                field->createUnit(team, gameAPI::EquippedUnitWithState(model), x, float(i / 10) * 4, -1)
                    ->start(nullptr, false);
            }
        }
        field->start();
    }
    ~Battle() { field.reset(); }

    VaryManager manager;
    BattleContext context;
    std::unique_ptr<battle_test::LineBattlefield> field;
};

void run(benchmark::State& state, bool unitsAct) {
    setup();
    const int perSide = int(state.range(0));
    int64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(perSide);
        if (!unitsAct)
            for (BattleUnit* unit : battle.field->getBattleUnitList())
                battle.manager.remove(unit);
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
    state.counters["sim_s_per_s"] = benchmark::Counter(double(steps) * kStep, benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"] = double(allocations) / double(std::max<int64_t>(steps, 1));
    state.counters["steps"] = double(steps) / double(state.iterations());
}

void BattleStep(benchmark::State& state) {
    run(state, true);
}
void BattleStepFloor(benchmark::State& state) {
    run(state, false);
}

} // namespace

BENCHMARK(BattleStep)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleStepFloor)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
