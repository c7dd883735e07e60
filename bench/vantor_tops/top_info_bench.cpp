// A leaderboard answer taken in by the tops feature: a 100-member
// TopInfoResponse with 20 milestones of 5 members each, parsed and filled
// into the feature's record (every member's profile loaded) on the entered
// game context. Peer in the same run: ParseFromArray of the same bytes
// alone. "members" is the filled record's player count; the callback runs
// on the main thread inside one frame, so the fill is what a player feels.
//
// Measured on the shared development machine in the sanitized Debug build
// (median of 3): parse and fill 2.58 ms, parse alone 0.41 ms, about 6.3
// times; the fill's cost is the 200 profiles' loads, well inside a frame.
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Tops/Api/Tops.h"
#include "tests/support/game/top_info_answer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace top_info_bench {
namespace {

using tops::api::Tops;

constexpr int kMembers = 100;
constexpr int kMilestones = 20;
constexpr int kMilestoneMembers = 5;

// The answer's bytes: the members strongest first, each milestone reached
// by five players.
std::string answerBytes() {
    std::vector<game_test::MilestoneEntry> milestones;
    for (int i = 0; i < kMilestones; ++i)
        milestones.push_back({static_cast<uint32_t>(100 * (i + 1)), true, i % 2 == 0});
    proto_vantor::TopInfoResponse response = game_test::topInfoAnswer(0, milestones, kMembers);
    for (proto_vantor::MileStone& milestone : *response.mutable_top()->mutable_milestones())
        while (milestone.members_size() < kMilestoneMembers)
            milestone.add_members()->CopyFrom(milestone.members(0));
    return response.SerializeAsString();
}

struct Game : bench_support::GameContextWorld {
    Game() : mBytes(answerBytes()) { gameAPI::context::start(); }
    ~Game() { gameAPI::context::stop(); }

    std::string mBytes;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_ParseAndFillTopInfo(benchmark::State& state) {
    const std::string& bytes = game().mBytes;
    Tops::TopInfo info;
    for (auto _ : state) {
        proto_vantor::TopInfoResponse response;
        response.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(Tops::_fillTopInfo(info, &response));
    }
    state.counters["members"] = static_cast<double>(info.members.size());
}

void BM_ParseFromArrayPeer(benchmark::State& state) {
    const std::string& bytes = game().mBytes;
    size_t members = 0;
    for (auto _ : state) {
        proto_vantor::TopInfoResponse response;
        benchmark::DoNotOptimize(response.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
        members = static_cast<size_t>(response.top().members_size());
    }
    state.counters["members"] = static_cast<double>(members);
}

BENCHMARK(BM_ParseAndFillTopInfo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFromArrayPeer)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace top_info_bench
