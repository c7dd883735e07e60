// Five minutes of a VYX mission on the three-road field: the enemy comes in
// its preset's waves (a group of six every wave, a forced AI wave of 200
// every third) while the player sends a unit every two seconds, both
// headquarters lasting the whole run. Reported in simulated seconds per wall
// second. The floor, in the same run, is the same mission with every unit's
// target search turned off (a finder that never looks), so the difference is
// what the fighting costs over the wave machinery, spawning and walking.
//
// Measured on the shared development machine in the sanitized CI build
// (ASan, UBSan, -O1), one run on one core: 9.7 simulated seconds per wall
// second against the floor's 152, about 16 times: with some 500 units on
// the field by the end, target search is nearly all of the mission's cost,
// the waves, spawning and walking the rest.
#include "TolmarEngine/native/core/task.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"
#include "sources/Features/Battle/Api/Units/TargetFinder.h"
#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"
#include "sources/Features/Battle/Api/VYX/VYXBattlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace vyx_waves_bench {
namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kSeconds = 5 * 60;
constexpr int kWaves = 60;
constexpr int kPlayerEvery = 2 * 60;

// Turns off the search of every unit the battle makes.
class SearchOff : public BattlefieldListener {
public:
    void onCreateUnit(BattleUnit& unit, int) override {
        unit.setTargetFinder(std::make_unique<bench_support::NoSearch>());
    }
};

void addGroup(plist::Elem wave, int infantry, int tank, int artillery) {
    plist::Elem group = wave.addDict(nullptr);
    group.addInt("infantry", infantry);
    group.addInt("tank", tank);
    group.addInt("artillery", artillery);
}

// The smart army, the unit costs, the headquarters' health levels and the
// preset's waves; the three-road field; the task module that marks this
// thread as the main one the context's reads ask for.
void installVyxConfig() {
    static const bool tasks = (vary::init(), task::init(), true);
    (void)tasks;
    plist::Element* root = plist::createElement(plist::tDict, nullptr, nullptr, false);
    plist::Elem vyx = plist::Elem(root).addDict("vyx");
    vyx.addBool("smart_army", true);
    plist::Elem costs = vyx.addDict("units_spawn_cost");
    costs.addInt("infantry", 10);
    costs.addInt("tank", 30);
    costs.addInt("artillery", 50);
    plist::Elem levels = vyx.addDict("bonus").addArray("base_hp_coeff");
    for (int level = 0; level < 2; ++level)
        levels.addDict(nullptr).addInt("base_hp_coeff", 10000);
    plist::Elem preset = vyx.addArray("level_presets").addArray(nullptr);
    for (int i = 0; i < kWaves; ++i) {
        plist::Elem wave = preset.addArray(nullptr);
        addGroup(wave, 3, 2, 1);
        if (i % 3 == 2) {
            plist::Elem forced = wave.addDict(nullptr);
            forced.addInt("infantry", 1);
            forced.addBool("forced_ai_wave", true);
            forced.addInt("ai_wave_power_by_energy", 200);
        }
    }
    config::set(27, root, nullptr);
    vyx_current_battle_context::testing::setLayout(true, false);
}

// Two units of each type, the kinds with fighting numbers in turn.
gameAPI::Squad squadOf(uint32_t firstUid) {
    gameAPI::Squad::Records records;
    const gameAPI::Inventory nothingWorn;
    int perType[3] = {0, 0, 0};
    for (int kind = 0; kind < bench_support::kFightingUnitKinds; ++kind) {
        const Unit::Type type = Unit::getTypeByName(Unit::Name(kind));
        if (type >= Unit::Type::Num || perType[int(type)] == 2)
            continue;
        Unit unit;
        if (unit.initWithUID(Unit::Name(kind), Unit::Tier::Rare, 10, firstUid + uint32_t(records.size()),
                             &nothingWorn)) {
            records.emplace_back(unit);
            ++perType[int(type)];
        }
    }
    gameAPI::Squad squad;
    squad.set(std::move(records), gameAPI::Formation({}, {}), {});
    return squad;
}

struct Mission {
    explicit Mission(bool search) {
        manager.createQueue(Battlefield::kBattleQueue, {1 << 16, 0.01f, 0.05f, "vyx_bench_queue"});
        manager.createQueue(Battlefield::kPauseQueue, {128, 0.01f, 0.05f, "vyx_bench_queue"});
        manager.createQueue(Battlefield::kPauseViewQueue, {128, 0.01f, 0.05f, "vyx_bench_queue"});
        AttackContext attack;
        attack.ownerSquad = squadOf(100);
        attack.enemySquad = squadOf(200);
        context.load(&feature, attack);
        field = std::make_unique<VYXBattlefield>();
        field->getRandom().seed(1);
        if (!search)
            field->addListener(&searchOff);
        field->init(&context, &manager, 0);
        // Headquarters that outlast the run.
        for (BattleUnit* unit : field->getUnits(Team::Both, -1, false))
            unit->setMaxHealth(1000000000);
        field->start();
    }
    ~Mission() { Battlefield::destroy(field.release()); }

    // The player's units in turn, one every two seconds.
    void run() {
        VYXUnitSpawn* spawn = field->getUnitSpawn();
        int next = 0;
        const int steps = bench_support::bySmoke(kSeconds, 20) * 60;
        for (int step = 0; step < steps && !field->isFinished(); ++step) {
            if (step % kPlayerEvery == 0) {
                const auto& units = spawn->getUnitsInBattle(Unit::Type(next % 3));
                if (!units.empty())
                    spawn->spawnUnit(units[0], false, nullptr);
                ++next;
            }
            manager.update(kStep);
        }
    }

    VaryManager manager;
    bench_support::QuietFeature feature;
    BattleContext context;
    SearchOff searchOff;
    std::unique_ptr<VYXBattlefield> field;
};

void run(benchmark::State& state, bool search) {
    bench_support::setup();
    installVyxConfig();
    size_t units = 0;
    float simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Mission mission(search);
        state.ResumeTiming();
        mission.run();
        state.PauseTiming();
        simulated += mission.field->getBattleTime();
        units += mission.field->getUnits(Team::Both, -1, false).size();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(double(simulated), benchmark::Counter::kIsRate);
    state.counters["units_at_end"] = double(units) / double(state.iterations());
}

void VyxWaves(benchmark::State& state) {
    run(state, true);
}
void VyxWavesNoTargetSearch(benchmark::State& state) {
    run(state, false);
}

} // namespace

BENCHMARK(VyxWaves)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(VyxWavesNoTargetSearch)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace vyx_waves_bench
