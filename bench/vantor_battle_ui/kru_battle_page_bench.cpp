// 600 frames of the KRU battle page's battle HUD over a battle of 7 + 7
// units with 4 player commanders, held paused so the HUD's own work is what
// runs (clock, forced-ad gate, both health bars, commanders strip, the
// once-a-second army power), on the started engine and game context; peer in
// the same run: 600 frames of an empty page on the same engine. Counters: the
// frame's CPU time at the median and the 95th percentile, and heap
// allocations per frame; hud_ms_per_frame = page median - empty median.
// And the commanders strip over an hour of battle (steps of 0.1 s) with its
// four cards ready, an enemy order every 10 s against the same hour without
// enemy orders: the page's live elements at the end, the affector wrappers
// in use, the UI effects queue's objects and the strip's CPU per step.
#include "TolmarEngine/native/ui/PagePrerequisites.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/battle_page_bench.h"
#include "bench/support/bench_timing.h"
#include "bench/support/kru_battle_world.h"
#include "bench/support/page_frames.h"
#include "bench/support/smoke_size.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Context/Protocol/Proto/commanders.pb.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/UI/KRU/KRUBattleCommandersUI.h"
#include "sources/Features/Battle/UI/KRU/KRUBattlePage.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace kru_battle_page_bench {
namespace {

using battle::api::Battlefield;

constexpr int64_t kNow = 1767744000;
const int kFrames = bench_support::bySmoke(600, 20);
constexpr const char* kEmptyPage = "BenchEmptyPage";
constexpr const char* kBattlePage = "KRUBattlePage_Bench";
constexpr int kCommanders = 4;

PageCreatorOf<bench_support::EmptyBenchPage> gEmptyPage(kEmptyPage);

using BenchKRUPage = bench_support::StartableBattlePage<battle::ui::KRUBattlePage>;
PageCreatorWithPacks<BenchKRUPage> gBattlePage(kBattlePage);

struct Game : bench_support::KRUBattleWorld {
    Game() : KRUBattleWorld(kNow) { battle::api::BattleContext::get()->load(&feature, rosterAttack()); }
};

const bench_support::BattlePageBench<Game> kBench{kEmptyPage};

// The battle page with its battle HUD in, the battle paused under it.
bool openBattleHUD() {
    page_manager::gotoPage(kBattlePage, Page::Params(gameAPI::context::Mode::Attack));
    kBench.settle(bench_support::bySmoke(60, 5));
    auto* page = dynamic_cast<BenchKRUPage*>(page_manager::getCurrentPage());
    Battlefield* battlefield = Battlefield::findDefaultInstance();
    if (!page || !battlefield)
        return false;
    for (int i = 0; i < kCommanders; ++i) {
        proto_vantor::Commander message;
        message.set_commander_id(uint32_t(900 + i));
        message.mutable_info()->set_type(proto_vantor::G_ZHUKOV);
        message.mutable_info()->set_tier(proto_vantor::RARE_COMMANDER);
        message.mutable_info()->set_level(5);
        auto commander = std::make_shared<gameAPI::Commander>();
        if (!commander->load(message, false))
            return false;
        battlefield->addCommander(battle::Team::Left, std::move(commander));
    }
    page->start();
    // Half a second of hide, a second of show.
    kBench.settle(100);
    battlefield->setPaused(true);
    return battlefield->getState() == battle::api::BattleState::Paused;
}

double gEmptyMedianMs = 0.0;

void runPage(benchmark::State& state, bool battle) {
    const bench_support::AllocationCounting counting;
    std::vector<double> frames;
    uint64_t allocations = 0;
    if (!kBench.timeFrames(
            state, [battle] { return battle ? openBattleHUD() : kBench.openEmptyPage(); }, kFrames, frames,
            allocations))
        return;
    bench_support::reportPageFrames(state, frames, allocations, !battle, gEmptyMedianMs);
    // The battle page goes while the battle view's effects still exist.
    if (battle)
        kBench.openEmptyPage();
}

// Peer first, so the page's row can subtract it.
const bool gPageRows =
    bench_support::registerRows(runPage, {{"BM_KRUEmptyPageFrames", false}, {"BM_KRUBattleHUDFrames", true}});

// ---- The commanders strip over a long battle

constexpr int kUIEffectsQueue = 12;
const int kStripSteps = bench_support::bySmoke(36000, 600);
constexpr float kStripStep = 0.1f;
constexpr int kStepsPerEnemyOrder = 100;

unsigned countElements(const UIElement* element) {
    unsigned count = 1;
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

void runStrip(benchmark::State& state, bool enemyOrders) {
    if (!kBench.game().entered() || !openBattleHUD()) {
        state.SkipWithError("the battle HUD did not come in");
        return;
    }
    auto* page = dynamic_cast<BenchKRUPage*>(page_manager::getCurrentPage());
    battle::ui::KRUBattleCommandersUI* strip = page->getCommandersUI();
    for (const auto& card : strip->getCommanderInfos())
        strip->setCommanderProgress(card.uid, 0.0f);
    strip->onEnergyChanged();
    unsigned readyEffects = 0;
    for (const auto& card : strip->getCommanderInfos())
        readyEffects += unsigned(card.effects.size());
    state.counters["cards"] = double(strip->getCommanderInfos().size());
    state.counters["ready_effects"] = double(readyEffects);
    unsigned peakWrappers = 0;
    unsigned peakQueue = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kStripSteps; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (enemyOrders && i % kStepsPerEnemyOrder == 0)
                strip->addEnemyCommander(unsigned(gameAPI::Commander::Name(0)), 0, 5);
            strip->update(kStripStep);
            vary::update(kStripStep);
            seconds += bench_support::secondsSince(start);
            peakWrappers =
                std::max(peakWrappers, UIAffectorsWrapper::kPoolSize - UIAffectorsWrapper::getNumFree());
            peakQueue = std::max(peakQueue, vary::getNumObjects(kUIEffectsQueue));
        }
    }
    // The deferred deletions of the last step.
    kBench.game().frame();
    state.counters["live_elements"] = double(countElements(page->getRoot()));
    state.counters["wrappers_peak"] = double(peakWrappers);
    state.counters["queue12_peak"] = double(peakQueue);
    state.counters["step_us"] = seconds * 1e6 / double(kStripSteps);
    kBench.openEmptyPage();
}

const bool gStripRows = bench_support::registerRows(
    runStrip, {{"BM_CommandersStripWithoutEnemyOrders", false}, {"BM_CommandersStripWithEnemyOrders", true}});

} // namespace

} // namespace kru_battle_page_bench
