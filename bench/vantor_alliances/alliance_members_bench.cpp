// An alliance info answer holding a million empty members, taken through the
// game's own path: the members request of the alliances feature answered on
// the in-process transport, the envelope and its answer parsed by the
// protocol layer and the feature's load keeping the config's largest member
// count ("alliance") with one report. Peer in the same run: the bare
// ParseFromString of the same bytes (the envelope, then the answer it
// carries). Both give the process's peak resident size as a counter. The
// smoke run takes a hundred members.
//
// Measured on the shared development machine in a Release build (clang, no
// sanitizers), the machine busy with other builds, per answer of a million
// members (1.9 MB): the load 84 - 137 ms, the bare parse 83 - 136 ms, so the
// fifty members kept cost next to nothing beside the parse; the process's
// peak 275 MB, the parsed answer itself (the parse alone, without the
// started game, peaks at 260 MB).
#include "bench/support/fixture_config.h"
#include "bench/support/game_context_world.h"
#include "bench/support/peak_rss.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Alliances/Api/Alliances.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace alliance_members_bench {
namespace {

using alliances::api::Alliances;

const int kMembers = bench_support::bySmoke(1000000, 100);

constexpr int32_t kNow = 1700000000;
constexpr const char* kAllianceId = "bench-alliance";

struct Registered {
    Registered() { Alliances::registerFeature(); }
    ~Registered() { Alliances::registerFeature(false); }
};

// The typical base entered with the alliances feature and the bundle's
// alliance config.
struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        mReady = bench_support::installBundleConfig(Alliances::kConfig, "alliance") &&
                 enterOwner(bench_support::typicalBaseEnvelope(kNow)) && Alliances::get();
    }
    ~Game() { gameAPI::context::stop(); }
    bool mReady = false;
};

std::string answerOf(int members) {
    proto_vantor::GetAllianceInfoResponse response;
    response.mutable_alliance()->set_internal_alliance_id(kAllianceId);
    for (int i = 0; i < members; ++i)
        response.add_members();
    return bench_support::envelopeOf(response.SerializeAsString(), kNow);
}

// Asks for the members and answers with `envelope`; false when the request
// was not sent or its answer never reached the feature.
bool answerMembers(Game& game, const std::string& envelope) {
    bool done = false;
    Alliances::get()->requestAllianceMembers(
        kAllianceId, [&done] { done = true; }, true);
    GSProtocol::RequestHandle posted = GS_HANDLE_INVALID;
    for (int i = 0; i < 4 && posted == GS_HANDLE_INVALID; ++i) {
        GSProtocol::update(0.016f);
        for (GSProtocol::RequestHandle running : game.transport().running)
            if (std::strstr(GSProtocol::impl::findRequest(running)->url.data(), "/owner/get_alliance_info"))
                posted = running;
    }
    if (posted == GS_HANDLE_INVALID)
        return false;
    game.transport().finish(posted, NetworkAPI::RESULT_OK, 200, envelope);
    for (int i = 0; i < 60 && !done; ++i)
        GSProtocol::update(0.016f);
    return done;
}

void BM_LongMembersAnswer(benchmark::State& state) {
    Game& game = bench_support::soleWorld<Game>();
    if (!game.mReady) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    const std::string envelope = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!answerMembers(game, envelope)) {
            state.SkipWithError("the members answer did not arrive");
            return;
        }
    }
    const size_t kept = Alliances::get()->getAllianceMembers(kAllianceId).size();
    if (kept != Alliances::getMaxMemberCount()) {
        state.SkipWithError("the members kept are not the largest member count");
        return;
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(envelope.size()));
}
BENCHMARK(BM_LongMembersAnswer)->Arg(kMembers)->Unit(benchmark::kMillisecond);

// Peer: the same bytes parsed alone.
void BM_MembersParseFromString(benchmark::State& state) {
    const std::string envelope = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gs_protocol::Response reply;
        proto_vantor::GetAllianceInfoResponse response;
        benchmark::DoNotOptimize(reply.ParseFromString(envelope) && response.ParseFromString(reply.result()));
    }
    state.counters["peak_rss_mb"] = bench_support::peakRssMegabytes();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(envelope.size()));
}
BENCHMARK(BM_MembersParseFromString)->Arg(kMembers)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace alliance_members_bench
