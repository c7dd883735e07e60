// 600 frames of the VYX battle page's battle HUD over a VYX battle of the
// shared roster squads (its waves and energy running, the six spells of the
// VYX battlefield), on the started engine and game context; peer in the same
// run: 600 frames of an empty page on the same engine. The battle runs, so
// the HUD's energy, gears, wave and health refreshes, the ad checks and the
// once-a-second army power all work. Counters: the frame's CPU time at the
// median and the 95th percentile, heap allocations per frame over all frames
// and over the frames on which no HUD text changed;
// hud_ms_per_frame = page median - empty median.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/smoke_size.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/VYX/vyx_current_battle_context.h"
#include "sources/Features/Battle/UI/VYX/VYXBattlePage.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using battle::api::Battlefield;

constexpr int64_t kNow = 1767744000;
constexpr unsigned kExperimentsConfig = 27;
constexpr int kVYXGameplay = 3;
const int kFrames = bench_support::bySmoke(600, 20);
constexpr const char* kEmptyPage = "BenchEmptyPage";
constexpr const char* kBattlePage = "VYXBattlePage_Bench";

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage(kEmptyPage);

// The page, its start at hand.
class BenchVYXPage : public battle::ui::VYXBattlePage {
public:
    void start() { _startBattle(); }
};
PageCreatorWithPacks<BenchVYXPage> gBattlePage(kBattlePage);

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) {
        bench_support::installFixture(kExperimentsConfig, "vyx/battle");
        if (PlayerProfile* profile = PlayerProfile::getInstance())
            profile->setGameplayType(kVYXGameplay);
        battle::api::AttackContext attack;
        attack.ownerSquad = bench_support::rosterSquad(1, 0, 7);
        attack.enemySquad = bench_support::rosterSquad(101, 7, 7);
        attack.country = gameAPI::Country(5);
        battle::api::BattleContext::get()->load(&feature, attack);
    }
};

Game& game() {
    static Game g;
    return g;
}

void settle(int frames) {
    for (int i = 0; i < frames; ++i)
        game().frame();
}

bool openBattleHUD() {
    page_manager::gotoPage(kBattlePage, Page::Params(gameAPI::context::Mode::Attack));
    settle(bench_support::bySmoke(90, 5));
    auto* page = dynamic_cast<BenchVYXPage*>(page_manager::getCurrentPage());
    if (!page || !Battlefield::findDefaultInstance())
        return false;
    page->start();
    // Half a second of hide, a second of show.
    settle(100);
    return Battlefield::findDefaultInstance()->getState() == battle::api::BattleState::Running;
}

bool openEmptyPage() {
    page_manager::gotoPage(kEmptyPage, Page::Params());
    settle(5);
    return page_manager::getCurrentPage() != nullptr;
}

// The HUD's changing texts, to tell the frames on which none changed.
std::string hudTexts() {
    const auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    std::string texts;
    for (const char* path : {"__content.Energy.Text", "__content.Gears.Text", "__content.Time.Text",
                             "__content.ArmyPower_0.Value", "__content.ArmyPower_1.Value"})
        if (UIElement* element = page && page->getRoot() ? page->getRoot()->getChildByPath(path) : nullptr)
            texts += std::string(element->getProp<UIPText>()->getText().data()) + "|";
    return texts;
}

double gEmptyMedianMs = 0.0;

void runPage(benchmark::State& state, bool battle) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    if (!(battle ? openBattleHUD() : openEmptyPage())) {
        state.SkipWithError("the page did not come in");
        return;
    }
    std::vector<double> frames;
    uint64_t allocations = 0;
    uint64_t quietAllocations = 0;
    uint64_t quietFrames = 0;
    for (auto _ : state) {
        std::string texts = hudTexts();
        for (int i = 0; i < kFrames; ++i) {
            const uint64_t before = bench_support::heapAllocations();
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
            const uint64_t made = bench_support::heapAllocations() - before;
            allocations += made;
            state.PauseTiming();
            std::string now = hudTexts();
            if (now == texts) {
                quietAllocations += made;
                ++quietFrames;
            }
            texts = std::move(now);
            state.ResumeTiming();
        }
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_p50_ms"] = median;
    state.counters["frame_p95_ms"] = frames[frames.size() * 95 / 100] * 1000.0;
    state.counters["allocations_per_frame"] = double(allocations) / double(frames.size());
    if (battle) {
        state.counters["quiet_frames"] = double(quietFrames);
        state.counters["allocations_per_quiet_frame"] =
            quietFrames ? double(quietAllocations) / double(quietFrames) : 0.0;
    }
    if (!battle)
        gEmptyMedianMs = median;
    else if (gEmptyMedianMs > 0.0)
        state.counters["hud_ms_per_frame"] = median - gEmptyMedianMs;
    // The battle page goes while the battle view's effects still exist.
    if (battle)
        openEmptyPage();
}

// Peer first, so the page's row can subtract it.
void BM_EmptyPageFrames(benchmark::State& state) {
    runPage(state, false);
}
BENCHMARK(BM_EmptyPageFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VYXBattleHUDFrames(benchmark::State& state) {
    runPage(state, true);
}
BENCHMARK(BM_VYXBattleHUDFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
