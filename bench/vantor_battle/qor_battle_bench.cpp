// Trench assaults of seven a side in which both sides spawn, fought for three
// minutes (or to their end) at 1/60 s steps for seeds 1 to 10: simulated
// seconds per wall second and microseconds per step. The player's side
// spends its first card as soon as its cooldown allows, lane after lane. The
// floor, in the same run, is the same loop with every spawned unit taken out
// of the logic queue as it comes on: what the battlefield's cooldowns, lane
// choice, spawn positions, end check and the queue cost without the units'
// own fighting.
//
// Measured on the shared development machine in the RelWithDebInfo build,
// medians of 3 on one core: 2.04 us per step (8180 times real time; a battle
// lasts 4587 steps on average, as the headquarters fall, in about 9 ms),
// the floor 0.318 us per step over the full three minutes (52000 times real
// time), so the units' own fighting costs 6.4 times the floor.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/task.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/QOR/QORBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace qor_battle_bench {
namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

const int kSeeds = bench_support::bySmoke(10, 1);
constexpr int kSideSize = 7;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kBattleSeconds = 180;

// Takes each unit that comes on out of the logic queue.
class UnitStub : public BattlefieldListener {
public:
    explicit UnitStub(VaryManager& manager) : mManager(manager) {}
    void onCreateUnit(BattleUnit& unit, int) override {
        if (!unit.isHQ())
            mManager.remove(&unit);
    }

private:
    VaryManager& mManager;
};

// One battle; the steps it took.
int fight(uint64_t seed, bool unitsAct) {
    bench_support::QuietFeature feature;
    BattleContext context;
    AttackContext attack;
    attack.ownerSquad = bench_support::rosterSquad(1000, 1000, kSideSize);
    attack.enemySquad = bench_support::rosterSquad(5000, 5000, kSideSize);
    context.load(&feature, attack);
    VaryManager manager;
    manager.createQueue(Battlefield::kBattleQueue, {4096, 0.01f, 0.05f, "qor_bench"});
    UnitStub stub(manager);
    QORBattlefield field;
    field.getRandom().seed(seed);
    if (!unitsAct)
        field.addListener(&stub);
    field.init(&context, &manager, kBattleSeconds);
    field.applyHQHealth();
    field.start();
    int steps = 0;
    for (; steps < int(kBattleSeconds * 60) && !field.isFinished(); ++steps) {
        const QORBattlefield::Hand& hand = field.getLeftSpawnInfos();
        if (field.getLeftSpawnCooldown().first <= 0 && !hand.empty())
            field.spawnUnit(Team::Left, hand[0], unsigned(steps % 3));
        manager.update(kStep);
    }
    return steps;
}

void run(benchmark::State& state, bool unitsAct) {
    bench_support::setup();
    bench_support::installFixture(27, "battle_trench_assault");
    // A played battle reads the game's state on the main thread: this one.
    vary::init();
    task::init();
    int64_t steps = 0;
    for (auto _ : state)
        for (int seed = 1; seed <= kSeeds; ++seed)
            steps += fight(uint64_t(seed), unitsAct);
    task::shutdown();
    vary::shutdown();
    state.counters["us_per_step"] =
        benchmark::Counter(double(steps) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_s_per_s"] = benchmark::Counter(double(steps) * kStep, benchmark::Counter::kIsRate);
    state.counters["steps_per_battle"] = double(steps) / double(state.iterations() * kSeeds);
}

void TrenchAssault(benchmark::State& state) {
    run(state, true);
}
void TrenchAssaultFloor(benchmark::State& state) {
    run(state, false);
}

BENCHMARK(TrenchAssault)->Unit(benchmark::kMillisecond);
BENCHMARK(TrenchAssaultFloor)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace qor_battle_bench
