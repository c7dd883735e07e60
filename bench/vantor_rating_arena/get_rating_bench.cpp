// The rating list's get_rating answer of 50, 500 and 5000 members (the first
// members of the "ra_big" fixture) taken through requestRatings on the
// entered game context: the answer's envelope and message parsed by the
// request layer and the list built from it. Peers in the same run: the bare
// ParseFromString of the same message bytes, and python3-protobuf parsing
// them (timed by Python's timeit in a child process, one figure per size).
//
// Measured on the shared development machine in a Release build (clang,
// no sanitizers), per answer of 50 / 500 / 5000 members:
// - through requestRatings: 37.5 us / 351 us / 4.0 ms;
// - bare ParseFromString: 12.0 us / 168 us / 1.58 ms;
// - python3-protobuf: 43.7 us / 385 us / 6.3 ms;
// so the whole fetch costs 3.1, 2.1 and 2.5 times the bare parse (the rest
// is each member's profile, squad and reward built from its message), and
// 0.86, 0.91 and 0.64 times Python's parse alone.
#include "bench/support/game_context_world.h"
#include "bench/support/peak_rss.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/alliance.pb.h"
#include "sources/Context/Protocol/Proto/rating_arena.pb.h"
#include "sources/Context/page_hooks.h"
#include "sources/Features/Arenas/RatingArena/Api/RatingArena.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace get_rating_bench {
namespace {

namespace context = gameAPI::context;
using rating_arena::api::AlliancesWarRatingLogic;
using rating_arena::api::RatingArena;
using rating_arena::api::RatingArenaRatingLogic;

constexpr int32_t kServerTime = 1700000000;

std::string readFixture(const std::string& name) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/owner/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first `count` members of ra_big with its player, as message bytes.
std::string answerOf(int count) {
    static proto_vantor::rating_arena::GetRatingResponse big;
    if (big.players_size() == 0 &&
        !google::protobuf::TextFormat::ParseFromString(readFixture("ra_big.textproto"), &big))
        return {};
    proto_vantor::rating_arena::GetRatingResponse answer;
    *answer.mutable_player() = big.player();
    for (int i = 0; i < count && i < big.players_size(); ++i)
        *answer.add_players() = big.players(i);
    return answer.SerializeAsString();
}

struct Game : bench_support::GameContextWorld {
    Game() {
        // The request labels have no page here to show on.
        page_hooks::Hooks hooks;
        hooks.showRequestLabel = [](const char*, gameAPI::protocol::InputPolicy) {};
        hooks.hideRequestLabel = [](const char*) {};
        page_hooks::install(hooks);
        RatingArena::registerFeature();
        context::start();
        proto_vantor::OwnerEnterResponse owner;
        mEntered = google::protobuf::TextFormat::ParseFromString(readFixture("ra_basic.textproto"), &owner) &&
                   enterOwner(bench_support::envelopeOf(owner.SerializeAsString(), kServerTime)) &&
                   RatingArena::get() != nullptr;
    }
    ~Game() {
        context::stop();
        RatingArena::registerFeature(false);
        page_hooks::install({});
    }
    bool entered() const { return mEntered; }

    // One fetch of the list answered with `message`; false when the request
    // never ran or never called back.
    bool fetch(const std::string& message) {
        RatingArenaRatingLogic& rating = RatingArena::get()->getRatingLogic();
        rating.markOutOfDate();
        return fetchBy(
            [&rating](std::function<void()> answered) { return rating.requestRatings(std::move(answered)); },
            "/rating_arena/get_rating", message);
    }
    // The same for the alliances' war rating.
    bool fetchWarRating(const std::string& message) {
        AlliancesWarRatingLogic& rating = RatingArena::get()->getAlliancesWarRatingLogic();
        rating.setNotLoaded();
        return fetchBy(
            [&rating](std::function<void()> answered) {
                return rating.requestRatings("", std::move(answered));
            },
            "/alliances/get_rating", message);
    }

private:
    // Posts a request through `request`, which takes the callback, and
    // answers the request of `path` with `message`.
    bool fetchBy(const std::function<uint32_t(std::function<void()>)>& request, const char* path,
                 const std::string& message) {
        bool answered = false;
        if (request([&answered] { answered = true; }) == 0)
            return false;
        GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
        for (int i = 0; i < 4 && posted == GS_HANDLE_INVALID; ++i) {
            GSProtocol::update(0.016f);
            for (GSProtocol::RequestHandle running : transport().running)
                if (std::strstr(GSProtocol::impl::findRequest(running)->url.data(), path))
                    posted = running;
        }
        if (posted == GS_HANDLE_INVALID)
            return false;
        transport().finish(posted, NetworkAPI::RESULT_OK, 200,
                           bench_support::envelopeOf(message, kServerTime));
        for (int i = 0; i < 60 && !answered; ++i)
            GSProtocol::update(0.016f);
        return answered;
    }

    bool mEntered = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_RequestRatings(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const std::string message = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!game().fetch(message)) {
            state.SkipWithError("the rating was not answered");
            return;
        }
    }
    state.counters["members"] = double(RatingArena::get()->getRatingLogic().getPlayers().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_RequestRatings)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Peer: the message alone, parsed by the C++ runtime.
void BM_ParseFromString(benchmark::State& state) {
    const std::string message = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::rating_arena::GetRatingResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(message));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_ParseFromString)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Peer: python3-protobuf parses the same bytes; Python's timeit gives the
// time of one parse, reported as this benchmark's manual time.
double pythonParseSeconds(const std::string& message) {
    char path[] = "/tmp/get_rating_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return -1;
    FILE* file = fdopen(fd, "wb");
    std::fwrite(message.data(), 1, message.size(), file);
    std::fclose(file);
    const std::string script = "import sys, timeit; sys.path.insert(0, '" + test_support::binaryDir() +
                               "/fixture_server_py'); import rating_arena_pb2 as m; b = open('" + path +
                               "', 'rb').read(); t = timeit.Timer(lambda: "
                               "m.GetRatingResponse().FromString(b)); n, _ = t.autorange(); "
                               "print(min(t.repeat(3, n)) / n)";
    FILE* pipe = popen(("/usr/bin/python3 -c \"" + script + "\"").c_str(), "r");
    double seconds = -1;
    if (pipe) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1)
            seconds = -1;
        pclose(pipe);
    }
    std::remove(path);
    return seconds;
}

void BM_PythonProtobufParse(benchmark::State& state) {
    const std::string message = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double seconds = pythonParseSeconds(message);
        if (seconds <= 0) {
            state.SkipWithError("python3-protobuf did not answer");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_PythonProtobufParse)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

// Answers of a million empty entries, which the arena keeps bounded: the
// rating list's members, taken as above (the list keeps its first 100), and
// an arena message's enemy pool, parsed and loaded into the battle logic
// (the pool keeps its first 50). Each has the bare parse of its bytes as its
// peer, and the process's peak resident size as a counter. The smoke run
// takes a hundred entries. Measured as above, the machine busy with other
// builds, per answer of a million entries: the rating 56 ms against its
// parse's 55 ms, the pool 58 - 83 ms against 58 - 89 ms; the process's peak
// 96 MB.
const int kOversized = bench_support::bySmoke(1000000, 100);

std::string emptyMembersOf(int count) {
    proto_vantor::rating_arena::GetRatingResponse answer;
    for (int i = 0; i < count; ++i)
        answer.add_players();
    return answer.SerializeAsString();
}

std::string emptyPoolOf(int count) {
    proto_vantor::rating_arena::RatingArena arena;
    for (int i = 0; i < count; ++i)
        arena.mutable_enemy_pool()->add_enemies();
    return arena.SerializeAsString();
}

void BM_OversizedRating(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const std::string message = emptyMembersOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!game().fetch(message)) {
            state.SkipWithError("the rating was not answered");
            return;
        }
    }
    state.counters["members"] = double(RatingArena::get()->getRatingLogic().getPlayers().size());
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_OversizedRating)->Arg(kOversized)->Unit(benchmark::kMillisecond);

void BM_OversizedRatingParse(benchmark::State& state) {
    const std::string message = emptyMembersOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::rating_arena::GetRatingResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(message));
    }
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_OversizedRatingParse)->Arg(kOversized)->Unit(benchmark::kMillisecond);

// The alliances' war rating's answer of a million empty alliances, taken
// through requestRatings as the rating list is (the list keeps its first
// 100), with the bare parse of its bytes as its peer. Measured as above,
// each alone in its process (the peak is the process's), medians of five:
// 94 ms of CPU and a peak of 167 MB against the parse's 83 ms and 148 MB,
// where keeping every alliance took 0.58 s and 630 MB.
std::string emptyAlliancesOf(int count) {
    proto_vantor::alliance::GetAllianceRatingResponse answer;
    for (int i = 0; i < count; ++i)
        answer.add_alliances();
    return answer.SerializeAsString();
}

void BM_OversizedWarRating(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const std::string message = emptyAlliancesOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!game().fetchWarRating(message)) {
            state.SkipWithError("the war rating was not answered");
            return;
        }
    }
    state.counters["alliances"] = double(RatingArena::get()->getAlliancesWarRatingLogic().size());
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_OversizedWarRating)->Arg(kOversized)->Unit(benchmark::kMillisecond);

void BM_OversizedWarRatingParse(benchmark::State& state) {
    const std::string message = emptyAlliancesOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::alliance::GetAllianceRatingResponse response;
        benchmark::DoNotOptimize(response.ParseFromString(message));
    }
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_OversizedWarRatingParse)->Arg(kOversized)->Unit(benchmark::kMillisecond);

void BM_OversizedPool(benchmark::State& state) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const std::string message = emptyPoolOf(static_cast<int>(state.range(0)));
    rating_arena::api::RatingArenaBattleLogic& battles = RatingArena::get()->getBattleLogic();
    for (auto _ : state) {
        proto_vantor::rating_arena::RatingArena arena;
        if (!arena.ParseFromString(message)) {
            state.SkipWithError("the answer did not parse");
            return;
        }
        battles.load(arena);
    }
    state.counters["opponents"] = double(battles.getPlayersCount());
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_OversizedPool)->Arg(kOversized)->Unit(benchmark::kMillisecond);

void BM_OversizedPoolParse(benchmark::State& state) {
    const std::string message = emptyPoolOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::rating_arena::RatingArena arena;
        benchmark::DoNotOptimize(arena.ParseFromString(message));
    }
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(message.size()));
}
BENCHMARK(BM_OversizedPoolParse)->Arg(kOversized)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace get_rating_bench
