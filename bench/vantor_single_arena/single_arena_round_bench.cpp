// A single arena round's costs on the main thread and in the background.
// RoundStartSave: the round snapshot of N participants as the tournament
// saves it when the simulation has delivered (two values per enemy, each a
// change of the player save), then the save written; its peer in the same
// run builds a property-list tree of the same shape and encodes it in the
// binary form, as the plist benchmark does for its records. SimulatedRound:
// the enemies' battles of an N-participant round (N - 1 battles of seven
// units a side) fought through the battle core on its worker, wall time,
// with the share of the 30 s the player has to choose as a counter.
//
// Measured on the shared development machine in the Release build, on one
// core (taskset), medians of 3, the machine busy with other builds:
// - RoundStartSave 10 / 50: 1.06 / 3.2 ms of CPU (13 / 35 ms of wall time,
//   the file writes included), the save written 3 / 11 times per snapshot,
//   as it writes itself after every ten changes; the peer's tree 7.9 / 22 us,
//   so the snapshot costs about 135 / 147 times its encoding;
// - SimulatedRound 10 / 50: 12 - 15 / 47 - 68 ms of wall time, 0.05 % /
//   0.23 % of the choice's 30 s at most; on two cores 11 / 44 ms.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/core/task.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Feature/Feature.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaOfflineSimulator.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaPlayer.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSimulation.h"
#include "sources/Profile/PlayerSave.h"

#include <benchmark/benchmark.h>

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
// benchmarks fight on it, with the task system's workers.
struct BattleWorld {
    BattleWorld() {
        vary::init();
        task::init();
    }
    ~BattleWorld() {
        task::shutdown();
        vary::shutdown();
    }
    bench_support::Setup mSetup;
};

void SimulatedRound(benchmark::State& state) {
    bench_support::soleWorld<BattleWorld>();
    const int battles = int(state.range(0)) - 1;
    double seconds = 0;
    for (auto _ : state) {
        SingleArenaSimulation::Battles round;
        for (int i = 0; i < battles; ++i)
            round.push_back({bench_support::benchSquad(7, 1000 + uint32_t(i) * 20, false),
                             bench_support::benchSquad(7, 5000 + uint32_t(i) * 20, false), uint64_t(i + 1)});
        const auto begin = std::chrono::steady_clock::now();
        bool done = false;
        const std::unique_ptr<SingleArenaSimulation> simulation = SingleArenaSimulation::fight(std::move(round));
        simulation->start([&done](const std::vector<SingleArenaSimulation::BattleResult>&) { done = true; });
        while (!done) {
            task::update(0);
            task::sleep(1);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["share_of_choice_time"] = seconds / double(state.iterations()) / kChoiceSeconds;
}

} // namespace

// The battle engine first: the game context's world then starts the engine
// over the storages it keeps.
BENCHMARK(SimulatedRound)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(RoundStartSave)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotTreePeer)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace single_arena_round_bench
