// The rating list's re-sort: 100 rating players, one of them the player's
// own record over an owner of 500 units and 150 commanders, sorted by league
// points and power, descending, on the entered game context over the test
// fixtures' unit and commander stats. The own record's power rebuilds its
// squad on every comparison (the strongest seven units and four
// commanders, whose pick makes temporary commanders each time). Peer in the
// same run: the same sort with every record's keys computed once.
// "temporaries" counts the temporary commanders one sort made.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks):
// - the sort reading the keys in its comparisons: 7.9 ms, 8 temporaries;
// - the keys computed once: 3.8 ms, 4 temporaries;
// so the sort costs about 2.1 times the keyed one. Nearly all of either is
// the own squad's build (about 3.7 ms each); the own record meets a tie of
// league points, and so reads its power, only in a few comparisons, and
// each such comparison builds the squad again.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/fixture_config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "bench/support/units_owner.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Features/Arenas/RatingArena/Api/rating_arena_players.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace rating_sort_bench {
namespace {

namespace context = gameAPI::context;
using rating_arena::api::RatingPlayer;

constexpr int kPlayers = 100;
constexpr uint32_t kCommanders = 150;

// 500 units and 150 commanders of the kinds the fixtures' stats know.
std::string largeOwner() {
    constexpr proto_vantor::CommanderType kKinds[] = {proto_vantor::G_ZHUKOV,     proto_vantor::K_ROKOSSOVSKY,
                                                      proto_vantor::E_ROMMEL,     proto_vantor::S_BUDYONNY,
                                                      proto_vantor::K_VOROSHILOV, proto_vantor::R_MALINOVSKY};
    proto_vantor::OwnerEnterResponse response = bench_support::unitsOwner(500);
    proto_vantor::Commanders* commanders = response.mutable_profile()->mutable_commanders();
    commanders->set_base_uid(kCommanders + 1);
    commanders->set_commander_slots(kCommanders);
    for (uint32_t i = 0; i < kCommanders; ++i) {
        proto_vantor::Commander* commander = commanders->add_commanders();
        commander->set_commander_id(i + 1);
        commander->mutable_info()->set_type(kKinds[i % std::size(kKinds)]);
        commander->mutable_info()->set_tier(proto_vantor::CommanderTier(1));
        commander->mutable_info()->set_level(1 + (i * 11) % 50);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), 1767744000);
}

struct Game : bench_support::GameContextWorld {
    Game() {
        context::start();
        mEntered = bench_support::installFixtureConfig(65, "units_stats") &&
                   bench_support::installFixtureConfig(14, "commanders_config") &&
                   bench_support::installFixtureConfig(16, "commanders_stats") && enterOwner(largeOwner());
        gameAPI::power_calc::init();
        for (int i = 0; i < kPlayers; ++i) {
            auto player = std::make_unique<RatingPlayer>();
            if (i == kPlayers / 2) {
                player->loadSelf();
            } else {
                proto_vantor::rating_arena::RatingMember member;
                member.mutable_enemy()->set_league_points(static_cast<uint32_t>((i * 37) % 20));
                player->_load(member);
            }
            mPlayers.push_back(std::move(player));
        }
    }
    ~Game() {
        mPlayers.clear();
        gameAPI::power_calc::shutdown();
        context::stop();
    }
    bool entered() const { return mEntered; }
    std::vector<RatingPlayer*> players() const {
        std::vector<RatingPlayer*> list;
        for (const auto& player : mPlayers)
            list.push_back(player.get());
        return list;
    }

private:
    bool mEntered = false;
    std::vector<std::unique_ptr<RatingPlayer>> mPlayers;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_RatingSortOwnSquadPerComparison(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    uint32_t temporaries = 0;
    for (auto _ : state) {
        std::vector<RatingPlayer*> list = game().players();
        const uint32_t before = gameAPI::Commander::getLastUID(true);
        std::sort(list.begin(), list.end(), [](const RatingPlayer* a, const RatingPlayer* b) {
            if (a->getLeaguePoints() != b->getLeaguePoints())
                return a->getLeaguePoints() > b->getLeaguePoints();
            return a->getPower() > b->getPower();
        });
        temporaries = gameAPI::Commander::getLastUID(true) - before;
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["temporaries"] = static_cast<double>(temporaries);
}
BENCHMARK(BM_RatingSortOwnSquadPerComparison)->Unit(benchmark::kMicrosecond);

// Peer: each record's league points and power read once, then sorted.
void BM_RatingSortKeysOnce(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    uint32_t temporaries = 0;
    for (auto _ : state) {
        const std::vector<RatingPlayer*> list = game().players();
        const uint32_t before = gameAPI::Commander::getLastUID(true);
        struct Keyed {
            uint32_t points;
            uint32_t power;
            RatingPlayer* player;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(list.size());
        for (RatingPlayer* player : list)
            keyed.push_back({player->getLeaguePoints(), player->getPower(), player});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.points != b.points ? a.points > b.points : a.power > b.power;
        });
        temporaries = gameAPI::Commander::getLastUID(true) - before;
        benchmark::DoNotOptimize(keyed.data());
    }
    state.counters["temporaries"] = static_cast<double>(temporaries);
}
BENCHMARK(BM_RatingSortKeysOnce)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rating_sort_bench
