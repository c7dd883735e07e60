// The owner enter of ra_basic whose rating arena pool brings another player
// listing 200,000 units, in his profile and in his squad alike, through the
// game context with the real rating arena on the in-process transport (the
// envelope and the answer parsed on event 80, then the full owner load). Peer
// in the same run: protobuf's parse of the same answer bytes into a fresh
// message. The game reads the seven units a profile shows and leaves the rest
// unread, so the enter costs little over its parse: at most twice it is the
// figure. In the sanitized Debug build, on a busy machine: 311 ms of CPU for
// the enter against 561 ms for the parse, which allocates every unit on its
// own where the context parses into its arena.
#include "bench/support/game_context_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"

#include <benchmark/benchmark.h>

#include <string>

namespace hostile_squad_enter_bench {
namespace {


// ra_basic is written at this time.
constexpr int64_t kNow = 1700000000;
const int kListedUnits = bench_support::bySmoke(200000, 2000);

// ra_basic with its first opponent's one unit listed kListedUnits times;
// empty when the fixture cannot be read.
std::string hostileAnswer() {
    proto_vantor::OwnerEnterResponse response;
    if (!bench_support::readOwner("ra_basic", response))
        return {};
    proto_vantor::rating_arena::Enemy& enemy =
        *response.mutable_rating_arena()->mutable_enemy_pool()->mutable_enemies(0);
    const proto_vantor::EquippedUnitWithState unit = enemy.units().equipped_units(0);
    for (int i = 1; i < kListedUnits; ++i)
        *enemy.mutable_units()->add_equipped_units() = unit;
    for (int i = 0; i < kListedUnits; ++i)
        *enemy.mutable_profile()->add_equipped_units() = unit.equipped_unit();
    return game_test::asEntered(response).SerializeAsString();
}

const std::string& answer() {
    static const std::string bytes = hostileAnswer();
    return bytes;
}

struct Registered {
    Registered() { rating_arena::api::RatingArena::registerFeature(); }
    ~Registered() { rating_arena::api::RatingArena::registerFeature(false); }
};

struct Game : Registered, bench_support::GameContextWorld {};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_HostileSquadEnterThroughContext(benchmark::State& state) {
    if (answer().empty()) {
        state.SkipWithError("cannot read the rating arena's owner fixture");
        return;
    }
    const std::string envelope = bench_support::envelopeOf(answer(), static_cast<int32_t>(kNow));
    // The world keeps the answer as the server gives it, made once, outside the timing.
    bench_support::enteredEnvelope(envelope);
    for (auto _ : state) {
        if (!game().enterSession(envelope)) {
            state.SkipWithError("the enter did not load");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer().size()));
    state.counters["units"] = kListedUnits;
}
BENCHMARK(BM_HostileSquadEnterThroughContext)->Unit(benchmark::kMillisecond);

// Peer: the same answer bytes parsed into a fresh message.
void BM_HostileSquadEnterRawParse(benchmark::State& state) {
    const std::string& bytes = answer();
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse response;
        benchmark::DoNotOptimize(response.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_HostileSquadEnterRawParse)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hostile_squad_enter_bench
