// A single arena round's costs on the main thread and in the background.
// RoundStartSave: the round snapshot of N participants as the tournament
// saves it when the simulation has delivered (two values per enemy, each a
// change of the player save), then the save written; its peer in the same
// run builds a property-list tree of the same shape and encodes it in the
// binary form, as the plist benchmark does for its records. SimulatedRound:
// the enemies' battles of an N-participant round (N - 1 battles of seven
// units a side) fought through the battle core on its worker, wall time,
// with the share of the 30 s the player has to choose and the battles' own
// seconds as counters; SimulatedRoundAmidBundleConfigs fights the same
// battles with every config of the bundle installed besides, as an entered
// game holds them, which the battles share and never copy.
// ResultHandler: the simulation's results handed to an N-participant round
// of an entered game (each enemy's points, end and opponent, the battled
// pairs saved, and the completion's snapshot with results); its peer is a
// plain loop working out the same points.
//
// Measured on the shared development machine in the Release build, on one
// core (taskset), medians of 3, the machine busy with other builds:
// - RoundStartSave 10 / 50: 0.8 / 3.2 - 4.0 ms of CPU (2 - 13 / 9 - 35 ms of
//   wall time, the file writes included), the save written 3 / 11 times per
//   snapshot, as it writes itself after every ten changes; the peer's tree
//   4.9 / 22 us, so the snapshot costs about 160 times its encoding;
// - ResultHandler 10 / 50: 0.6 / 3.3 ms of CPU (2.7 / 10 ms of wall time),
//   nearly all of it the two saves; the plain loop 0.17 / 0.92 us;
// - SimulatedRound 10 / 50: 20 - 29 / 100 - 158 ms of wall time (1,340 s
//   fought), at most 0.1 % / 0.5 % of the choice's 30 s; amid the bundle's
//   configs the same within the noise (a copy of them a battle cost about
//   14 ms of each).
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/math/math_common.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaOfflineSimulator.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSimulation.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"
#include "sources/Profile/PlayerSave.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace single_arena_round_bench {
namespace {

using single_arena::api::SingleArenaOfflineSimulator;
using single_arena::api::SingleArenaPlayer;
using single_arena::api::SingleArenaSimulation;
using single_arena::api::SingleArenaTournament;

constexpr int64_t kRoundStart = 1767744000;
constexpr double kChoiceSeconds = 30;

std::string enemyId(int i) {
    return "enemy-" + std::to_string(i);
}

// N - 1 enemies with a result ending after the round start.
std::vector<std::unique_ptr<SingleArenaPlayer>> field(int participants) {
    std::vector<std::unique_ptr<SingleArenaPlayer>> players;
    for (int i = 1; i < participants; ++i) {
        proto_vantor::ArenaEnemy enemy;
        enemy.set_player_id(enemyId(i));
        enemy.set_level(10);
        auto player = std::make_unique<SingleArenaPlayer>();
        player->load(enemy);
        player->setFinishRoundInfo(uint32_t(20 + i % 80), 10, 40, "-", i % 2 == 0);
        player->setEndTimestamp(kRoundStart + 30 + i % 20);
        players.push_back(std::move(player));
    }
    return players;
}

void RoundStartSave(benchmark::State& state) {
    bench_support::soleWorld<bench_support::GameContextWorld>();
    const auto players = field(int(state.range(0)));
    std::vector<SingleArenaPlayer*> active;
    for (const auto& player : players)
        active.push_back(player.get());
    SingleArenaOfflineSimulator simulator;
    const uint32_t writesBefore = PlayerSave::get()->getWriteCount();
    for (auto _ : state) {
        simulator.onStartRound(kRoundStart - 100, kRoundStart, 3, -1, 12, active, true);
        gameAPI::Feature::flushSavedData();
    }
    // The save writes itself after every few changes.
    state.counters["save_writes"] =
        double(PlayerSave::get()->getWriteCount() - writesBefore) / double(state.iterations());
}

// An int64 entry, as the save keeps its integers.
void addInt64(plist::Elem dict, const char* name, int64_t value) {
    auto* element = static_cast<plist::Int64*>(plist::createElement(plist::tInt64, name, nullptr, false));
    element->setValue(value);
    plist::Serializable::addElem(dict.get(), element);
}

void SnapshotTreePeer(benchmark::State& state) {
    bench_support::soleWorld<bench_support::GameContextWorld>();
    const int participants = int(state.range(0));
    for (auto _ : state) {
        plist::Elem root(plist::createElement(plist::tDict, nullptr, nullptr, false));
        plist::Elem round = root.addDict("ARENA_MULTIPLAYER");
        for (const char* key : {"UID", "TIMESTAMP", "ROUND", "POINTS_FOR_ROUND", "COUNTRY"})
            addInt64(round, key, kRoundStart);
        plist::Elem ends = round.addDict("ENEMY_TS");
        plist::Elem points = round.addDict("ENEMY_PS");
        for (int i = 1; i < participants; ++i) {
            addInt64(ends, enemyId(i).c_str(), kRoundStart + 30);
            addInt64(points, enemyId(i).c_str(), 40);
        }
        unsigned size = 0;
        void* bytes = plist::saveToMemory(root.get(), true, &size);
        benchmark::DoNotOptimize(std::as_const(bytes));
        tolmar_free(bytes);
        plist::destroyElement(root.get());
    }
}

// The battle core's engine without the game context, as the battle
// benchmarks fight on it, with the task system's workers and the bundle's
// battle config, which sets a battle's field and clock. A world over the
// bundle starts every config from the bundle's data, as they stand in an
// entered game, before the fighting numbers go in over them.
class BattleWorld {
public:
    explicit BattleWorld(bool bundle = false) : mDataRoot(bundle) {
        if (!bundle)
            installBundleConfig(kBattleConfig);
        vary::init();
        task::init();
    }
    ~BattleWorld() {
        task::shutdown();
        vary::shutdown();
    }

private:
    static constexpr unsigned kBattleConfig = 10;

    static void installBundleConfig(unsigned index) {
        std::ifstream in(test_support::sourceDir() + "/data/configs/game/" + config::getName(index) + ".plist",
                         std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        config::set(index, plist::loadFromMemory(bytes.data(), unsigned(bytes.size())), nullptr);
    }

    // The data root the configs start from, put back when the world goes.
    struct DataRoot {
        explicit DataRoot(bool bundle) : mBefore(file::getStorageRoot(file::stData)) {
            file::setStorageRoot(file::stData, bundle ? (test_support::sourceDir() + "/data").c_str() : "");
        }
        ~DataRoot() { file::setStorageRoot(file::stData, mBefore.c_str()); }
        std::string mBefore;
    };
    DataRoot mDataRoot;
    bench_support::Setup mSetup;
};

struct BundleBattleWorld : BattleWorld {
    BundleBattleWorld() : BattleWorld(true) {}
};

// The enemies' battles of an N-participant round, fought on the worker.
void fightRound(benchmark::State& state) {
    const int battles = int(state.range(0)) - 1;
    double seconds = 0;
    double fought = 0;
    for (auto _ : state) {
        SingleArenaSimulation::Battles round;
        for (int i = 0; i < battles; ++i)
            round.push_back({bench_support::benchSquad(7, 1000 + uint32_t(i) * 20, false),
                             bench_support::benchSquad(7, 5000 + uint32_t(i) * 20, false), uint64_t(i + 1)});
        const auto begin = std::chrono::steady_clock::now();
        bool done = false;
        const std::unique_ptr<SingleArenaSimulation> simulation = SingleArenaSimulation::fight(std::move(round));
        simulation->start([&](const std::vector<SingleArenaSimulation::BattleResult>& results) {
            for (const SingleArenaSimulation::BattleResult& result : results)
                fought += result.seconds;
            done = true;
        });
        while (!done) {
            task::update(0);
            task::sleep(1);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["share_of_choice_time"] = seconds / double(state.iterations()) / kChoiceSeconds;
    // The battles' own seconds in a round: the same fights either way.
    state.counters["fought_seconds"] = fought / double(state.iterations());
}

void SimulatedRound(benchmark::State& state) {
    bench_support::soleWorld<BattleWorld>();
    fightRound(state);
}

// The same round with every config of the bundle installed besides, as in
// an entered game: the battles read the installed configs shared, so it
// stays near its peer SimulatedRound.
void SimulatedRoundAmidBundleConfigs(benchmark::State& state) {
    bench_support::soleWorld<BundleBattleWorld>();
    fightRound(state);
}

// The entered typical base with the arena's config, battles simulated.
struct Game : bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        mEntered = enterOwner(bench_support::typicalBaseEnvelope(kRoundStart));
        bench_support::installFixture(single_arena::api::SingleArenaSettings::kConfig,
                                      "single_arena/modes_arena_single");
        plist::Elem(config::get(single_arena::api::SingleArenaSettings::kConfig))
            .addBool("enable_battle_simulation", true);
    }
    ~Game() { gameAPI::context::stop(); }
    bool mEntered = false;
};

// A run that keeps the handler for the benchmark to call.
class HeldSimulation : public SingleArenaSimulation {
public:
    explicit HeldSimulation(FinishCallback& held) : mHeld(held) {}
    void start(FinishCallback callback) override { mHeld = std::move(callback); }
    void cancel() override { mHeld = nullptr; }

private:
    FinishCallback& mHeld;
};

// An arena of N participants, the player on top.
proto_vantor::SingleArena arenaOf(int participants) {
    proto_vantor::SingleArena arena;
    arena.set_is_active(true);
    arena.set_arena_round(1);
    arena.set_arena_points(5000);
    arena.set_arena_start_timestamp(kRoundStart - 100);
    for (int i = 1; i < participants; ++i) {
        proto_vantor::ArenaEnemy* enemy = arena.add_arena_enemies();
        enemy->set_player_id(enemyId(i));
        enemy->set_level(10);
        enemy->set_arena_points(uint32_t(1000 - i));
        auto* unit = enemy->mutable_units()->add_equipped_units();
        unit->mutable_equipped_unit()->mutable_unit()->set_unit_id(uint32_t(200 + i));
        auto* info = unit->mutable_equipped_unit()->mutable_unit()->mutable_unit_info();
        info->set_unit_type(proto_vantor::T_34);
        info->set_unit_tier(proto_vantor::RARE_UNIT);
        info->set_level(9);
        (*enemy->mutable_units()->mutable_formation()->mutable_formation())[1] = uint32_t(200 + i);
    }
    return arena;
}

void ResultHandler(benchmark::State& state) {
    Game& game = bench_support::soleWorld<Game>();
    if (!game.mEntered) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    SingleArenaSimulation::FinishCallback held;
    SingleArenaTournament::testing::setSimulationFactory(
        [&held](SingleArenaSimulation::Battles) { return std::make_unique<HeldSimulation>(held); });
    SingleArenaTournament* tournament = SingleArenaTournament::testing::create();
    const proto_vantor::SingleArena arena = arenaOf(int(state.range(0)));
    const std::vector<SingleArenaSimulation::BattleResult> results(size_t(state.range(0)) - 1, {1, 40});
    for (auto _ : state) {
        state.PauseTiming();
        // The last round's stopped timers leave their queue.
        vary::update(0.02f);
        tournament->load(arena, true);
        state.ResumeTiming();
        if (held)
            held(results);
    }
    SingleArenaTournament::testing::remove();
    SingleArenaTournament::testing::setSimulationFactory(nullptr);
}

// The points of the same results, worked out in a plain loop.
void ResultHandlerLoopPeer(benchmark::State& state) {
    bench_support::soleWorld<Game>();
    const int enemies = int(state.range(0)) - 1;
    std::vector<int64_t> ends(size_t(enemies), 0);
    for (auto _ : state) {
        for (int i = 0; i < enemies; ++i) {
            const int selectTime = math::randomInt(5, 20);
            const int64_t base = std::max<int64_t>(5, 30 - int64_t(1.5f * float(selectTime)));
            const int64_t points = base + std::max<int64_t>(20, 100 - int64_t(0.5f * 40.0f));
            ends[size_t(i)] = kRoundStart + 20 + selectTime + points % 2;
        }
        benchmark::DoNotOptimize(ends.data());
    }
}

} // namespace

// The battle engine first: the game context's world then starts the engine
// over the storages it keeps.
BENCHMARK(SimulatedRound)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(SimulatedRoundAmidBundleConfigs)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(RoundStartSave)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotTreePeer)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResultHandler)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ResultHandlerLoopPeer)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace single_arena_round_bench
