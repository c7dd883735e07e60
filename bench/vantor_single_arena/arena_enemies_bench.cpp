// A start answer's field of a million empty enemies (arena_enemies) entering
// a single arena tournament of the entered "sa_idle" under the bundle's config:
// the bytes parsed and the tournament loaded from them, which keeps the
// field the config gives (nine enemies, three of them premium at most) with
// one report for the cut and one for the missing levels. Peer in the same
// run: the bare ParseFromString of the same bytes. Both give the process's
// peak resident size as a counter. The smoke run takes a hundred enemies.
//
// Measured on the shared development machine in a Release build (clang, no
// sanitizers), the machine busy with other builds, per answer of a million
// enemies (1.9 MB): entering 74 - 89 ms, the bare parse 75 - 81 ms, so the
// twelve enemies kept cost next to nothing beside the parse; the process's
// peak 142 MB.
#include "bench/support/fixture_config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/peak_rss.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/single_arena.pb.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaSettings.h"
#include "sources/Features/Arenas/SingleArena/Api/SingleArenaTournament.h"

#include <benchmark/benchmark.h>

#include <string>

namespace arena_enemies_bench {
namespace {

using single_arena::api::SingleArenaSettings;
using single_arena::api::SingleArenaTournament;

const int kEnemies = bench_support::bySmoke(1000000, 100);

constexpr int64_t kNow = 1700000000;

// The arena's player of "sa_idle" entered, the bundle's arena config over it.
struct Game : bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        mReady = enterOwner(bench_support::ownerEnvelope("sa_idle", kNow)) &&
                 bench_support::installBundleConfig(SingleArenaSettings::kConfig, "modes_arena_single");
    }
    ~Game() { gameAPI::context::stop(); }
    bool mReady = false;
};

std::string answerOf(int enemies) {
    proto_vantor::SingleArena arena;
    for (int i = 0; i < enemies; ++i)
        arena.add_arena_enemies();
    return arena.SerializeAsString();
}

void BM_TournamentEntersEnemies(benchmark::State& state) {
    if (!bench_support::soleWorld<Game>().mReady) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const std::string bytes = answerOf(static_cast<int>(state.range(0)));
    SingleArenaTournament tournament;
    for (auto _ : state) {
        proto_vantor::SingleArena arena;
        if (!arena.ParseFromString(bytes)) {
            state.SkipWithError("the answer did not parse");
            return;
        }
        tournament.load(arena, false);
    }
    state.counters["participants"] = double(tournament.getPlayersCount());
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_TournamentEntersEnemies)->Arg(kEnemies)->Unit(benchmark::kMillisecond);

// Peer: the same bytes parsed alone.
void BM_EnemiesParseFromString(benchmark::State& state) {
    const std::string bytes = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::SingleArena arena;
        benchmark::DoNotOptimize(arena.ParseFromString(bytes));
    }
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_EnemiesParseFromString)->Arg(kEnemies)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace arena_enemies_bench
