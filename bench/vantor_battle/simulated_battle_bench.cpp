// Simulated squad battles as the single arena settles them: N units a side in
// N formation slots, fought to their end at 1/60 s steps for seeds 1 to 10:
// simulated seconds per wall second, microseconds and heap allocations per
// step. The floor, in the same run, is the same loop over the same battles
// with the units taken out of the logic queue: what the battlefield, its
// end check, status events and the queue cost. AsyncRound fights a round of
// 16 battles of 20 a side with two commanders each side through the mode on
// its worker, against the same 16 battles fought inline on this thread, and
// reports the resident memory left after the round against before it.
//
// Measured on the shared development machine in the RelWithDebInfo build,
// medians of 3 on one core: 8 / 30 / 100 a side 1.03 / 4.35 / 22.9 us per
// step (16200 / 3800 / 730 times real time; a 180 s battle of 8 a side in
// about 11 ms), the floor 0.071 / 0.155 / 0.314 us, so the rules cost 14.5,
// 28 and 73 times the floor; 11.9 / 58 / 296 allocations per step. A round
// of 16 battles of 20 a side: 86 ms inline, 139 ms through the worker (wall
// time, a copy of every config per battle and the polling included), and
// 0 / 20 KB of resident memory left after it.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/task.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/AsyncMode.h"
#include "sources/Features/Battle/Api/KRU/KRUBattlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace simulated_battle_bench {
namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

const int kSeeds = bench_support::bySmoke(10, 1);
constexpr int kRoundBattles = 16;

// "slots_left" of the battle config: `count` slots in rows of ten.
void installSlots(int count) {
    plist::Elem battleConfig(config::get(10));
    if (!battleConfig.isValid()) {
        config::set(10, plist::createElement(plist::tDict, nullptr, nullptr, false), nullptr);
        battleConfig = plist::Elem(config::get(10));
    }
    battleConfig.removeElem("slots_left");
    battleConfig.removeElem("battle_time");
    battleConfig.addFloat("battle_time", 180);
    plist::Elem slots = battleConfig.addArray("slots_left");
    for (int i = 0; i < count; ++i) {
        plist::Elem slot = slots.addDict(nullptr);
        slot.addInt("x", 40 + (i % 10) * 8);
        slot.addInt("y", (i / 10) * 4);
    }
}

AsyncBattleInfo info(int perSide, uint64_t seed, bool commanders) {
    return {bench_support::benchSquad(perSide, 1000, commanders), bench_support::benchSquad(perSide, 5000, commanders),
            seed};
}

// The battle the mode fights, on this thread; the steps it took.
int fightInline(const AsyncBattleInfo& battleInfo, bool unitsAct, uint64_t& allocations) {
    const bench_support::AllocationCounting counting;
    BattleContext context;
    context.loadAsync(battleInfo);
    VaryManager manager;
    manager.createQueue(Battlefield::kBattleQueue, {4096, 0.01f, 0.05f, "simulated_bench"});
    KRUBattlefield field;
    field.getRandom().seed(*battleInfo.seed);
    field.init(&context, &manager, 180);
    field.start();
    if (!unitsAct)
        for (BattleUnit* unit : field.getBattleUnitList())
            manager.remove(unit);
    const uint64_t before = bench_support::heapAllocations();
    int steps = 0;
    for (; steps < int((180 + AsyncMode::kOvertime) * 60) && !field.isFinished(); ++steps)
        manager.update(AsyncMode::kStep);
    allocations += bench_support::heapAllocations() - before;
    return steps;
}

void run(benchmark::State& state, bool unitsAct) {
    bench_support::setup();
    const int perSide = int(state.range(0));
    installSlots(perSide);
    std::vector<AsyncBattleInfo> infos;
    for (int seed = 1; seed <= kSeeds; ++seed)
        infos.push_back(info(perSide, uint64_t(seed), false));
    int64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state)
        for (const AsyncBattleInfo& battleInfo : infos)
            steps += fightInline(battleInfo, unitsAct, allocations);
    state.counters["us_per_step"] =
        benchmark::Counter(double(steps) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_s_per_s"] =
        benchmark::Counter(double(steps) * AsyncMode::kStep, benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"] = double(allocations) / double(std::max<int64_t>(steps, 1));
    state.counters["steps_per_battle"] = double(steps) / double(state.iterations() * kSeeds);
}

void SimulatedBattle(benchmark::State& state) {
    run(state, true);
}
void SimulatedBattleFloor(benchmark::State& state) {
    run(state, false);
}

size_t residentKb() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE)) / 1024;
}

// Arg 1: through the mode on its worker; 0: inline.
void AsyncRound(benchmark::State& state) {
    bench_support::setup();
    vary::init();
    task::init();
    installSlots(20);
    const bool worker = state.range(0) == 1;
    const size_t before = residentKb();
    for (auto _ : state) {
        std::vector<AsyncBattleInfo> infos;
        for (int seed = 1; seed <= kRoundBattles; ++seed)
            infos.push_back(info(20, uint64_t(seed), true));
        if (!worker) {
            uint64_t allocations = 0;
            for (const AsyncBattleInfo& battleInfo : infos)
                benchmark::DoNotOptimize(fightInline(battleInfo, true, allocations));
            continue;
        }
        bool done = false;
        auto* mode = new AsyncMode(std::move(infos));
        mode->start([&done](const std::vector<AsyncMode::BattleResult>&) { done = true; });
        while (!done) {
            task::update(0);
            task::sleep(1);
        }
        mode->cancel();
    }
    state.counters["resident_kb_left"] = double(residentKb()) - double(before);
    task::shutdown();
    vary::shutdown();
}

} // namespace

BENCHMARK(SimulatedBattle)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(SimulatedBattleFloor)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(AsyncRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace simulated_battle_bench
