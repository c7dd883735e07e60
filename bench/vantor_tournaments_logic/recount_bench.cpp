// The beginners' tournament's recount of own points on units changes: 100
// events 176 over an owner of 500 units while the tournament runs with
// "units_power" worth points, each summing the current power of every unit,
// on the entered game context over the test fixtures' unit stats. Peer in
// the same run: the same 100 sums over the units' powers read once into a
// vector. "points" is the own points after the last recount and "same" 1
// when both sums agree.
//
// Measured on the shared development machine in a Release build without
// sanitizers, pinned to one core (median of 3):
// - the recount on 100 events: 55 ms, about 0.55 ms an event;
// - the sums over the powers read once: 0.018 ms, about 0.2 us an event;
// so an event cost about 3000 times the bare sum: nearly all of it was the
// 500 units' powers computed again (about 1.1 us a unit). With each owner
// unit keeping its power until it or what the power reads changes: 0.22 ms
// against 0.025 ms on 100 events (about 9 times; the rest is reading the
// kept powers and the point sources' configs).
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "bench/support/units_owner.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "sources/Profile/PlayerProfile.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace recount_bench {
namespace {

namespace context = gameAPI::context;
using tournaments_logic::api::BeginnersTournamentsLogic;

constexpr int kEvents = 100;
constexpr uint32_t kUnits = 500;
constexpr int32_t kServerTime = 1767744000;

// The officers' tournament running for a day, the owner third of three.
std::string tournamentOwner() {
    proto_vantor::OwnerEnterResponse response = bench_support::unitsOwner(kUnits);
    response.mutable_profile()->mutable_player_info()->set_account_id("bench-owner");
    proto_vantor::beginner_tournament::Tournament* tournament = response.mutable_beginner_tournament();
    tournament->set_stage(proto_vantor::beginner_tournament::IN_PROGRESS);
    tournament->set_number(proto_vantor::beginner_tournament::OFFICERS);
    tournament->set_ends_at(kServerTime + 86400);
    for (uint32_t place = 1; place <= 3; ++place) {
        auto* player = place == 3 ? tournament->mutable_player() : tournament->add_players();
        player->set_place(place);
        player->set_points(0xFFFFFFF0u - place);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), kServerTime);
}

struct Registered {
    Registered() { BeginnersTournamentsLogic::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        context::start();
        mEntered =
            bench_support::installFixtureConfig(65, "units_stats") &&
            bench_support::installBundleConfig(BeginnersTournamentsLogic::kConfig, "beginner_tournament") &&
            enterOwner(tournamentOwner()) && BeginnersTournamentsLogic::get();
        gameAPI::power_calc::init();
    }
    ~Game() {
        gameAPI::power_calc::shutdown();
        context::stop();
        BeginnersTournamentsLogic::registerFeature(false);
    }

    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// "units_power" of the officers (config 12) times the sum of the powers.
uint64_t pointsOf(uint64_t power) {
    return BeginnersTournamentsLogic::cfg_sourcePoints(2, "units_power") * power;
}

uint64_t powerOnce() {
    uint64_t power = 0;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        power += unit->getPower();
    return power;
}

void BM_RecountOnUnitsChanged(benchmark::State& state) {
    if (!game().mEntered) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i)
            event::send<game_event::Id::UnitsChanged>();
    const uint32_t points = BeginnersTournamentsLogic::get()->getPlayer().points;
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.counters["points"] = points;
    state.counters["same"] = points == pointsOf(powerOnce()) ? 1 : 0;
}

void BM_SumOfPowersReadOnce(benchmark::State& state) {
    if (!game().mEntered) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    std::vector<uint32_t> powers;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        powers.push_back(unit->getPower());
    uint64_t points = 0;
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i) {
            points = pointsOf(std::accumulate(powers.begin(), powers.end(), uint64_t{0}));
            benchmark::DoNotOptimize(points);
        }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.counters["points"] = static_cast<double>(points);
    state.counters["same"] = points == pointsOf(powerOnce()) ? 1 : 0;
}

BENCHMARK(BM_RecountOnUnitsChanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumOfPowersReadOnce)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace recount_bench
