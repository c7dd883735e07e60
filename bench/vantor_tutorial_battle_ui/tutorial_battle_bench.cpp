// 600 frames of a running KRU battle of 7 + 7 units on the tutorial's KRU
// page at the fourth battle's first shot ({3, 8}: every frame asks whether
// the orders are ready, every shot goes to the page), against the same
// battle on the KRU page itself in the same run. Counters: the frame's CPU
// time at the median and the 95th percentile, the shots the tutorial page
// heard, and tutorial_ratio = tutorial median / KRU median, after one
// unmeasured battle that warms what both share.
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Features/Tutorial/UI/Battle/KRU/KRUBattlePage_Tutorial.h"
#include "sources/Features/Tutorial/UI/tutorial_scripts.h"
#include "tests/support/engine/touches.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace tutorial_battle_bench {
namespace {

using battle::api::Battlefield;
using tutorial_logic::api::TutorialLogic;

constexpr int64_t kNow = 1767744000;
const int kFrames = bench_support::bySmoke(600, 20);
// The fourth battle waiting for the player's first infantry shot.
constexpr tutorial_logic::ui::steps::StepInfo kWaitForShot{3, 8};
constexpr tutorial_logic::ui::steps::StepInfo kShot{3, 9};
constexpr const char* kEmptyPage = "TutorialBenchEmptyPage";

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage(kEmptyPage);

// Counts the shots' steps, drawing nothing.
class CountingPerformer : public tutorial_logic::ui::scripts::Performer {
public:
    bool perform(const tutorial_logic::ui::scripts::Operation&) override {
        ++shots;
        return true;
    }
    int shots = 0;
};

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) {
        battle::ui::registerKRUBattlePage();
        tutorial_logic::ui::registerBattlePages();
        if (!TutorialLogic::get())
            TutorialLogic::testing::create();
        tutorial_logic::ui::scripts::Operation counted;
        tutorial_logic::ui::scripts::setRows({{kShot.global, std::nullopt, kShot.local, {counted}}});
        tutorial_logic::ui::scripts::setPerformer(&performer);
    }
    ~Game() {
        tutorial_logic::ui::scripts::setPerformer(nullptr);
        tutorial_logic::ui::scripts::setRows({});
    }
    // A fresh battle of the same two rosters.
    void loadBattle() { battle::api::BattleContext::get()->load(&feature, rosterAttack()); }

    CountingPerformer performer;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void settle(int frames) {
    for (int i = 0; i < frames; ++i)
        game().frame();
}

void waitAtTheShot() {
    TutorialLogic* tutorial = TutorialLogic::get();
    tutorial->setGlobalStep(kWaitForShot.global);
    tutorial->setLocalStep(int(kWaitForShot.local));
}

// The page's battle started with the start button, as the player does.
bool openRunningBattle(const char* name) {
    game().loadBattle();
    page_manager::gotoPage(name, Page::Params(gameAPI::context::Mode::Attack));
    settle(5);
    auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    UIElement* start = page ? page->getRoot()->getChildByPath("__content.StartBtn") : nullptr;
    if (!start)
        return false;
    start->setHidden(false, 0);
    // The button comes on once the view has its squads' figures.
    for (int i = 0; i < 600 && start->isDisabled(); ++i)
        game().frame();
    if (!test_support::tapElement(start))
        return false;
    // Half a second of hide, a second of show.
    settle(100);
    const Battlefield* battlefield = Battlefield::findDefaultInstance();
    return battlefield && battlefield->getState() == battle::api::BattleState::Running;
}

// The battle page goes while the battle view's effects still exist.
void leaveBattle() {
    page_manager::gotoPage(kEmptyPage, Page::Params());
    settle(5);
}

double gKRUMedianMs = 0.0;

void runBattle(benchmark::State& state, const char* page) {
    if (!game().entered()) {
        state.SkipWithError("the owner did not enter");
        return;
    }
    // One battle first warms the packs and caches both measured runs share.
    static const bool warmed = [] {
        const bool started = openRunningBattle(battle::ui::KRUBattlePage::kPageName);
        settle(started ? kFrames : 0);
        leaveBattle();
        return started;
    }();
    waitAtTheShot();
    if (!warmed || !openRunningBattle(page)) {
        state.SkipWithError("the battle did not start");
        leaveBattle();
        return;
    }
    game().performer.shots = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            // Every shot of the run meets the moment it waits for.
            waitAtTheShot();
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
        }
    }
    const double p95 = bench_support::percentile95(frames) * 1000.0;
    const double median = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_p50_ms"] = median;
    state.counters["frame_p95_ms"] = p95;
    state.counters["shots_heard"] = game().performer.shots;
    if (std::string(page) == battle::ui::KRUBattlePage::kPageName)
        gKRUMedianMs = median;
    else if (gKRUMedianMs > 0.0)
        state.counters["tutorial_ratio"] = median / gKRUMedianMs;
    leaveBattle();
}

// Peer first, so the tutorial's row can divide by it.
void BM_KRUBattleFrames(benchmark::State& state) {
    runBattle(state, battle::ui::KRUBattlePage::kPageName);
}
BENCHMARK(BM_KRUBattleFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TutorialKRUBattleFrames(benchmark::State& state) {
    runBattle(state, tutorial_logic::ui::KRUBattlePage_Tutorial::kPageName);
}
BENCHMARK(BM_TutorialKRUBattleFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tutorial_battle_bench
