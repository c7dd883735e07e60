// 600 frames of the war base page over the typical base (two upgrades
// running, nine building views, idle units, the HUD) on the started engine
// and game context; peer in the same run: 600 frames of an empty page on the
// same engine. Counters: the frame's CPU time at the median and the 95th
// percentile, and draw calls per frame.
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace war_base_page_bench {
namespace {

namespace context = gameAPI::context;
using war_base::api::WarBase;

constexpr int64_t kNow = 1767744000;
// CI's smoke run proves the frames run; a handful do.
const int kFrames = bench_support::bySmoke(600, 20);
constexpr const char* kEmptyPage = "BenchEmptyPage";
// The UI library's, the resource widgets' and the HUD's atlases.
constexpr const char* kAtlases[] = {"ui_library", "economy", "warbase_hud"};

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage(kEmptyPage);

struct Registered {
    Registered() {
        WarBase::registerFeature();
        war_base::ui::registerPages();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
    }
    ~Game() {
        page_manager::shutdown();
        context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// Opens the page, lets it settle for a second, then times kFrames frames.
void runPage(benchmark::State& state, const char* page) {
    if (!game().entered()) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    page_manager::gotoPage(page, Page::Params());
    for (int i = 0; i < bench_support::bySmoke(60, 5); ++i)
        game().frame();
    const Page* current = page_manager::getCurrentPage();
    if (!current || current->getName() != page) {
        state.SkipWithError("the page did not open");
        return;
    }
    const std::shared_ptr<mtl::Device>& device = game().view.device();
    std::vector<double> frames;
    uint64_t draws = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const uint64_t before = device->count(mtl::Stat::DrawCalls);
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
            draws += device->count(mtl::Stat::DrawCalls) - before;
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_p50_ms"] = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_p95_ms"] = frames[frames.size() * 95 / 100] * 1000.0;
    state.counters["draws_per_frame"] = double(draws) / double(frames.size());
}

void BM_WarBasePageFrames(benchmark::State& state) {
    runPage(state, war_base::ui::WarBasePage::kPageName);
}
BENCHMARK(BM_WarBasePageFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peer: the same engine with an empty page on screen.
void BM_EmptyPageFrames(benchmark::State& state) {
    runPage(state, kEmptyPage);
}
BENCHMARK(BM_EmptyPageFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace war_base_page_bench
