// Finding squad views by uid as ability events arrive, beside a peer in the
// same run:
//   BM_FindSquadView     300 squad views on a battlefield view, 100 look-ups
//                        per frame as 100 ability events name their owners:
//                        us_per_frame;
//   BM_UidIndexPeer      the same 100 uids found in an unordered_map index of
//                        the same 300 views: us_per_frame, with
//                        scan_vs_index.
#include "bench/support/bench_timing.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

namespace squad_lookup_bench {
namespace {

using battle::view::SquadView;
using bench_support::secondsSince;

constexpr unsigned kSquads = 300;
constexpr unsigned kEventsPerFrame = 100;

double gScanSeconds = 0.0;

// A mode view holding 300 squads made directly, as a page's would.
class CrowdedView : public battle::view::BattlefieldView {
public:
    CrowdedView() {
        std::vector<String> none;
        for (unsigned uid = 1; uid <= kSquads; ++uid)
            mSquadViews.push_back(
                std::make_unique<SquadView>(0.0f, uid, gameAPI::Unit::Name::T34, gameAPI::Unit::Tier(0), 1,
                                            battle::Team(uid % 2), 0.0f, 100, nullptr, 0, &none));
    }
    void onCreateSquad(battle::proxy::SquadTranslator&, int32_t, float, float) override {}
    void onRemoveSquad(battle::proxy::SquadTranslator&) override {}
    void onBattleFinish(const battle::api::FinishInfo&, const gameAPI::Reward&) override {}
    void onUpdateUnits() override {}
    void onUnitAttack(int, int) override {}
    void onInited() override {}
};

// The owners 100 ability events of a frame name, spread over the squads.
std::vector<int> frameUids() {
    std::vector<int> uids;
    for (unsigned i = 0; i < kEventsPerFrame; ++i)
        uids.push_back(int((i * 97u) % kSquads + 1u));
    return uids;
}

void BM_FindSquadView(benchmark::State& state) {
    battle_view_bench::StartedEngine engine;
    battle::view::params::init(battle::view::params::kKRU);
    CrowdedView view;
    const std::vector<int> uids = frameUids();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int uid : uids)
            benchmark::DoNotOptimize(view.findSquadView(uid));
        seconds += secondsSince(start);
    }
    gScanSeconds = seconds / double(state.iterations());
    state.counters["us_per_frame"] = gScanSeconds * 1e6;
}
BENCHMARK(BM_FindSquadView)->Unit(benchmark::kMicrosecond);

void BM_UidIndexPeer(benchmark::State& state) {
    battle_view_bench::StartedEngine engine;
    battle::view::params::init(battle::view::params::kKRU);
    CrowdedView view;
    std::unordered_map<int, SquadView*> index;
    for (const auto& squad : view.getSquadViews())
        index.emplace(int(squad->getUid()), squad.get());
    const std::vector<int> uids = frameUids();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int uid : uids) {
            const auto found = index.find(uid);
            benchmark::DoNotOptimize(found == index.end() ? nullptr : found->second);
        }
        seconds += secondsSince(start);
    }
    const double peer = seconds / double(state.iterations());
    state.counters["us_per_frame"] = peer * 1e6;
    if (peer > 0.0 && gScanSeconds > 0.0)
        state.counters["scan_vs_index"] = gScanSeconds / peer;
}
BENCHMARK(BM_UidIndexPeer)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace squad_lookup_bench
