// One step of a full grid battle: an 8 x 8 grid summoned full of the
// player's units against waves that keep 5 enemies of each type in every
// line (line limits 5, new waves without waiting), seeded, 1/60 s, 30 s of
// battle: microseconds and heap allocations per step. The floor, in the
// same run, is the same battle with every unit kept idle (no target search,
// move or fire): what the battlefield, its generator, the queue and the end
// checks cost.
//
// Measured on the shared development machine (loaded by other builds) in
// the RelWithDebInfo build, medians of 3 on one core: ZULStep 28 us and 18.6
// allocations per step, the floor 4.8 us and 3.2: 5.8 times the floor, the
// rest moving, turning and firing.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/task.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/ZULUnitGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace zul_step_bench {
namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

constexpr float kStep = 1.0f / 60.0f;
const int kSteps = bench_support::bySmoke(30, 2) * 60;
constexpr unsigned kModesConfig = 27;
constexpr int kSideSize = 7;

void installModes(float idleTime) {
    std::string body = "<key>base_defense</key><dict>"
                       "<key>grid_format</key><dict><key>x</key><integer>8</integer>"
                       "<key>y</key><integer>8</integer></dict>"
                       "<key>line_limit</key><dict><key>infantry</key><integer>5</integer>"
                       "<key>tank</key><integer>5</integer><key>artillery</key><integer>5</integer></dict>"
                       "<key>latency_for_enemy_heroes</key><real>0.05</real>"
                       "<key>latency_for_enemy_wave</key><real>0.05</real>"
                       "<key>spawn_new_wave_before_destroy_wave</key><true/>"
                       "<key>start_resources</key><integer>100000</integer>"
                       "<key>deactivation_time_after_move</key><real>" +
                       std::to_string(idleTime) + "</real><key>waves_config</key><array>";
    for (int wave = 0; wave <= 20; ++wave)
        body += "<dict><key>units_amount</key><integer>60</integer><key>hp_coef</key><real>1</real></dict>";
    body += "</array></dict>";
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    config::set(kModesConfig, plist::loadFromMemory(xml.data(), unsigned(xml.size())), nullptr);
}

struct Battle {
    explicit Battle(bool unitsAct) : unitsAct(unitsAct) {
        for (int queue : {Battlefield::kBattleQueue, Battlefield::kPauseQueue, Battlefield::kPauseViewQueue})
            manager.createQueue(queue, {1 << 14, 0.01f, 0.05f, "zul_bench_queue"});
        AttackContext attack;
        attack.ownerSquad = bench_support::rosterSquad(1000, 0, kSideSize);
        // From kind 20 on the enemy has all three types.
        attack.enemySquad = bench_support::rosterSquad(5000, 20, kSideSize);
        context.load(&feature, attack);
        field.getRandom().seed(1);
        field.init(&context, &manager, 180);
        field.start();
        for (BattleUnit* unit : field.getUnits(Team::Left, -1, false)) {
            if (unit->isHQ())
                unit->setMaxHealth(1000000000);
        }
        while (field.getUnitGenerator()->canSummon() == 0 && field.getUnitGenerator()->summon() == 1) {
        }
    }
    // Units the battle made since the last call stand idle in the floor.
    void keepIdle() {
        const std::vector<BattleUnit*>& units = field.getBattleUnitList();
        for (; idled < units.size(); ++idled) {
            if (!units[idled]->isHQ())
                static_cast<ZULBattleUnit*>(units[idled])->deactivate();
        }
    }
    void step() {
        if (!unitsAct)
            keepIdle();
        manager.update(kStep);
    }

    bool unitsAct;
    size_t idled = 0;
    bench_support::QuietFeature feature;
    VaryManager manager;
    BattleContext context;
    ZULBattlefield field;
};

// The battle reads the campaign and the tutorial, which only the main
// thread may: this thread becomes it for the program's life.
struct MainThread {
    MainThread() {
        vary::init();
        task::init();
    }
    ~MainThread() {
        task::shutdown();
        vary::shutdown();
    }
};

void run(benchmark::State& state, bool unitsAct) {
    const bench_support::AllocationCounting counting;
    bench_support::setup();
    static MainThread mainThread;
    installModes(unitsAct ? 1.0f : 1e9f);
    int64_t steps = 0;
    uint64_t allocations = 0;
    size_t enemies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(unitsAct);
        // The summoned grid appears, then the waves fill the lines.
        for (int i = 0; i < 60; ++i)
            battle.step();
        const uint64_t before = bench_support::heapAllocations();
        state.ResumeTiming();
        int step = 0;
        for (; step < kSteps && !battle.field.isFinished(); ++step)
            battle.step();
        state.PauseTiming();
        allocations += bench_support::heapAllocations() - before;
        steps += step;
        enemies = battle.field.getUnits(Team::Right, -1, false).size();
        state.ResumeTiming();
    }
    state.counters["us_per_step"] =
        benchmark::Counter(double(steps) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = double(allocations) / double(std::max<int64_t>(steps, 1));
    state.counters["enemies_made"] = double(enemies);
}

void ZULStep(benchmark::State& state) {
    run(state, true);
}
void ZULStepFloor(benchmark::State& state) {
    run(state, false);
}

} // namespace

BENCHMARK(ZULStep)->Unit(benchmark::kMillisecond);
BENCHMARK(ZULStepFloor)->Unit(benchmark::kMillisecond);

} // namespace zul_step_bench
