// Frames of a running ZUL battle whose grid is full of units no two of which
// merge, on the tutorial's ZUL page waiting at the fourth battle's merge step
// (it searches the grid for a mergeable pair every frame) against the same
// battle on the base ZUL page in the same run. Counters: the frame's time at
// the median, and on the tutorial's row its ratio to the base page's.
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Tutorial/UI/Battle/ZUL/ZULBattlePage_Tutorial.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zul_merge_wait_bench {
namespace {

using battle::api::Battlefield;
using battle::api::BattleState;

constexpr int64_t kNow = 1767744000;
const int kFrames = bench_support::bySmoke(600, 20);
constexpr const char* kBasePage = "ZULMergeWaitBench_Base";
constexpr const char* kTutorialPage = "ZULMergeWaitBench_Tutorial";
// The fourth battle's ZUL merge wait.
constexpr int kFourthBattleStep = 4;
constexpr int kMergeWait = 30;

class BasePageWithStart : public battle::ui::ZULBattlePage {
public:
    void start() { _startBattle(); }
};
class TutorialPageWithStart : public tutorial_logic::ui::ZULBattlePage_Tutorial {
public:
    void start() { _startBattle(); }
};
PageCreatorWithPacks<BasePageWithStart> gBasePage(kBasePage);
PageCreatorWithPacks<TutorialPageWithStart> gTutorialPage(kTutorialPage);

class EmptyPage : public Page {};
PageCreatorOf<EmptyPage> gEmptyPage("ZULMergeWaitBenchEmpty");

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) { battle::api::BattleContext::get()->load(&feature, rosterAttack()); }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// The tutorial at the merge wait of a ZUL player, or none left over.
void placeTutorial(bool atMergeWait) {
    tutorial_logic::api::TutorialLogic* tutorial = tutorial_logic::api::TutorialLogic::get();
    if (!tutorial)
        return;
    proto_vantor::OwnerEnterResponse response;
    google::protobuf::TextFormat::ParseFromString(
        atMergeWait ? "tutorial { campaign_tutorial { step: " + std::to_string(kFourthBattleStep) +
                          " } } segments { create_gameplay: BASE_DEFENSE }"
                    : "tutorial { campaign_tutorial { is_complete: true } }",
        &response);
    tutorial->load(response);
    tutorial->setLocalStep(atMergeWait ? kMergeWait : 0);
}

// Every free cell of the grid gets a unit of a kind and stars no other cell
// has, so no pair merges and the search looks at every pair.
void fillGrid(battle::api::ZULBattlefield& battlefield) {
    const unsigned stars = std::max(zul_getMaxStarsCount(), 1u);
    std::vector<battle::api::ZULGridSlot>& slots = battlefield.getSlots();
    for (unsigned cell = 0; cell < slots.size(); ++cell) {
        if (slots[cell].getBattleUnit())
            continue;
        gameAPI::Unit model;
        model.init(gameAPI::Unit::Name((cell / stars) % bench_support::kFightingUnitKinds),
                   gameAPI::Unit::Tier::Rare, 1, true);
        battle::api::ZULBattleUnit* unit =
            battlefield._makeUnit(battle::Team::Left, gameAPI::EquippedUnitWithState(model), cell % stars, 0);
        battlefield._placeUnit(unit, cell);
    }
}

template <class PageT> PageT* openRunning(const char* name) {
    page_manager::gotoPage(name, Page::Params(gameAPI::context::Mode::Attack));
    for (int i = 0; i < bench_support::bySmoke(60, 5); ++i)
        game().frame();
    auto* page = dynamic_cast<PageT*>(page_manager::getCurrentPage());
    if (!page || !Battlefield::findDefaultInstance())
        return nullptr;
    page->start();
    for (int i = 0; i < 600 && Battlefield::findDefaultInstance()->getState() != BattleState::Running; ++i)
        game().frame();
    return Battlefield::findDefaultInstance()->getState() == BattleState::Running ? page : nullptr;
}

double gBaseFrameMs = 0.0;

template <class PageT> void runFrames(benchmark::State& state, const char* name, bool tutorial) {
    placeTutorial(tutorial);
    auto* battlefield = game().entered() && openRunning<PageT>(name)
                            ? dynamic_cast<battle::api::ZULBattlefield*>(Battlefield::findDefaultInstance())
                            : nullptr;
    if (!battlefield) {
        state.SkipWithError("the battle did not run");
        placeTutorial(false);
        return;
    }
    fillGrid(*battlefield);
    std::vector<double> frames;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            game().frame();
            frames.push_back(bench_support::secondsSince(start));
        }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2] * 1000.0;
    state.counters["frame_p50_ms"] = median;
    if (!tutorial)
        gBaseFrameMs = median;
    else if (gBaseFrameMs > 0.0)
        state.counters["tutorial_over_base"] = median / gBaseFrameMs;
    page_manager::gotoPage("ZULMergeWaitBenchEmpty", Page::Params());
    for (int i = 0; i < 5; ++i)
        game().frame();
    placeTutorial(false);
}

void BM_ZULFullGridBasePage(benchmark::State& state) {
    runFrames<BasePageWithStart>(state, kBasePage, false);
}
BENCHMARK(BM_ZULFullGridBasePage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ZULFullGridTutorialMergeWait(benchmark::State& state) {
    runFrames<TutorialPageWithStart>(state, kTutorialPage, true);
}
BENCHMARK(BM_ZULFullGridTutorialMergeWait)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zul_merge_wait_bench
