// One battle logic step of N units a side on the test line (seeded, 1/60 s,
// 90 s of battle or until a side is gone): microseconds per step, simulated
// seconds per wall second and heap allocations per step. The floor, in the
// same run, is the same loop over the same battle with the units taken out
// of the logic queue: what the battlefield, bullets and the queue cost.
// BattleStepAbilities gives every unit a shot ability and each side two
// commanders whose orders are used automatically (the units' hits and
// deaths reach the battle log as the translators post them);
// BattleStepExperience makes a quarter of the units carry combat
// experience, which reads every unit on every health change (the
// onUnitChanged fan-out). Both are measured against the ability-free
// BattleStep of the same run. BattleStepRecorded fights BattleStepAbilities'
// battles step for step with the translators posting every unit and ability
// change into a replay writer.
//
// Measured on one quiet core in the Release build, all in one run, medians
// of three, microseconds per step at 40 / 80 a side: BattleStep 6.7 / 13.6;
// BattleStepAbilities 5.3 / 11.9; BattleStepExperience 7.9 / 16.7 (1.17 /
// 1.23 times the plain step: the experience bonus is read when a shot asks,
// not on every unit's change); BattleStepRecorded 7.1 / 15.5, 1.34 / 1.30
// times the abilities' step (1.44 / 1.40 at 10 / 20 a side). The log tells
// each listener only the types it hears and asks the writer's test of each
// type it thins (moves, rotations, modifier changes, healths, health
// changes, teams, updates) by the event's head and first two payload words,
// so without views the translators build only the events it may keep; it
// copies them in runs into a block that grows in place. The head goes by
// reference (a copy of the head just written stalled each ask) and each
// thinned type has its own test, so each of the log's call sites calls one
// target. What is left is mostly the writer's one throttle lookup per thinned event and the
// modifier changes it keeps (a unit's modifiers are regrouped nearly every
// step).
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "bench/support/unit_stats_config.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/Battle/Api/Abilities/AbilitiesFactory.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/CommanderOrders/CommanderOrdersManager.h"
#include "sources/Features/Battle/Api/Replay/LogReplayWriter.h"
#include "sources/Features/Battle/Proxy/BattlefieldAPITranslator.h"
#include "tests/support/battle/line_battlefield.h"
#include "tests/support/battle/unit_event_poster.h"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace battle_step_bench {
namespace {

using battle::Team;
using namespace battle::api;
using gameAPI::Unit;

constexpr float kStep = 1.0f / 60.0f;
const int kSteps = bench_support::bySmoke(90, 5) * 60;

// Recorded: the same battles as AbilitiesAndOrders, their events posted by
// the translators into a replay writer instead of the bare poster.
enum class Extras { None, AbilitiesAndOrders, Experience, Recorded };

struct Battle {
    Battle(int perSide, Extras extras) {
        manager.createQueue(Battlefield::kBattleQueue, {1 << 16, 0.01f, 0.05f, "battle_bench_queue"});
        manager.createQueue(Battlefield::kPauseQueue, {128, 0.01f, 0.05f, "battle_bench_queue"});
        manager.createQueue(Battlefield::kPauseViewQueue, {128, 0.01f, 0.05f, "battle_bench_queue"});
        field = std::make_unique<battle_test::LineBattlefield>();
        field->getRandom().seed(1);
        field->init(&context, &manager, 90);
        field->setSpeed(true, true, 1);
        using T = gameAPI::AbilityType;
        const bool withOrders = extras == Extras::AbilitiesAndOrders || extras == Extras::Recorded;
        constexpr T kShotAbilities[] = {T::Stun, T::PierceArmor, T::PoisonCloud, T::AirStrike, T::Contusion};
        int made = 0;
        for (int i = 0; i < perSide; ++i) {
            for (Team team : {Team::Left, Team::Right}) {
                Unit model;
                model.init(Unit::Name(i % bench_support::kFightingUnitKinds), Unit::Tier::Rare, 10, true);
                model.setUID(uint32_t(1000 + made));
                const float x = team == Team::Left ? float(i % 10) * 8 : 400 - float(i % 10) * 8;
                BattleUnit* unit =
                    field->createUnit(team, gameAPI::EquippedUnitWithState(model), x, float(i / 10) * 4, -1);
                unit->start(nullptr, false);
                const T extra = withOrders                                      ? kShotAbilities[made % 5]
                                : extras == Extras::Experience && made % 4 == 0 ? T::CombatExperience
                                                                                : T::Num;
                if (extra != T::Num)
                    if (Ability* ability = AbilitiesFactory::create(extra, 1, unit))
                        unit->addAbility(ability);
                if (extras == Extras::AbilitiesAndOrders) {
                    posters.push_back(std::make_unique<battle_test::UnitEventPoster>(*unit));
                    unit->addListener(posters.back().get());
                }
                ++made;
            }
        }
        if (extras == Extras::Recorded) {
            // Told of each unit once its abilities are on, as a mode's
            // battlefield tells of units it makes whole.
            writer = std::make_unique<LogReplayWriter>(*field, field->getBattleLog());
            translator = std::make_unique<battle::proxy::BattlefieldAPITranslator>(*field);
            for (BattleUnit* unit : field->getBattleUnitList())
                translator->onCreateUnit(*unit, -1);
            field->addListener(translator.get());
        }
        if (withOrders) {
            using C = gameAPI::Commander::Name;
            lend(Team::Left, C::KRokossovsky);
            lend(Team::Left, C::GZhukov);
            lend(Team::Right, C::DEisenhower);
            lend(Team::Right, C::SBudyonny);
            field->getCommanderOrdersManager()->setAutoUse(true);
        }
        field->start();
        if (writer)
            writer->start();
    }
    ~Battle() {
        translator.reset();
        writer.reset();
        field.reset();
    }

    void lend(Team team, gameAPI::Commander::Name name) {
        auto commander = std::make_shared<gameAPI::Commander>();
        if (commander->init(name, gameAPI::Commander::Tier::Common, 1, true))
            field->addCommander(team, commander);
    }

    VaryManager manager;
    BattleContext context;
    std::unique_ptr<battle_test::LineBattlefield> field;
    std::vector<std::unique_ptr<battle_test::UnitEventPoster>> posters;
    std::unique_ptr<LogReplayWriter> writer;
    std::unique_ptr<battle::proxy::BattlefieldAPITranslator> translator;
};

void run(benchmark::State& state, bool unitsAct, Extras extras = Extras::None) {
    const bench_support::AllocationCounting counting;
    bench_support::setup();
    const int perSide = int(state.range(0));
    int64_t steps = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle battle(perSide, extras);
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
void BattleStepAbilities(benchmark::State& state) {
    run(state, true, Extras::AbilitiesAndOrders);
}
void BattleStepExperience(benchmark::State& state) {
    run(state, true, Extras::Experience);
}
void BattleStepRecorded(benchmark::State& state) {
    run(state, true, Extras::Recorded);
}

} // namespace

BENCHMARK(BattleStep)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleStepFloor)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleStepAbilities)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleStepExperience)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleStepRecorded)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

} // namespace battle_step_bench
