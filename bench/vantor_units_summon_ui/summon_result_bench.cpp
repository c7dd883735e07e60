// The summon popup's result per frame, for 10 and 30 cards: the popup is told
// the result is ready, runs "HideContent" and "ShowContent" and then flips
// every card open, at 50 frames a second. Rows:
//   BM_AnimatedResult/<cards>  the frames of "ShowContent" and of the flips,
//                              through the UI effect patterns and the card
//                              effect queue; queue21_peak is the most items
//                              that queue held, of its 512;
//   BM_StaticResult/<cards>    the peer: the same popup with the same cards at
//                              rest, the same number of frames, and
//                              animated_vs_static = animated / static.
// Both time whole UI updates (every queue), per frame.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonPopup.h"
#include "sources/Features/UnitsLogic/UI/Summon/SummonUIHelper_Units.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/ui_effects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace summon_result_bench {
namespace {

using units_logic::ui::SummonPopup;
using units_logic::ui::SummonUIHelper_Units;

constexpr int kEffectsQueue = 12;
constexpr int kTimersQueue = 13;
constexpr float kFrame = 0.02f;
// Enough frames for every effect of a result of 30 cards to end.
constexpr int kMaxFrames = 2000;

std::map<int64_t, double> gAnimatedSecondsPerFrame;
std::map<int64_t, int> gAnimatedFrames;

void withSummonEngine(const std::function<void()>& body) {
    ui_library_world::withUILibrary({"ui_library", "summon", "units_ui", "commanders", "units_summon"}, [&] {
        vary::createQueue(kEffectsQueue, {1024, 0.001f, 1.0f, "VARY_UI_EFFECTS_QUEUE"});
        vary::createQueue(kTimersQueue, {64, 0.001f, 1.0f, "VARY_GLOBAL_TIMERS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        ui_effects::init();
        page_manager::init();
        SummonUIHelper_Units::install();
        body();
        page_manager::shutdown();
        SummonUIHelper_Units::install(false);
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kTimersQueue);
        vary::removeQueue(kEffectsQueue);
    });
}

std::vector<gameAPI::Unit> drawnUnits(int64_t count) {
    std::vector<gameAPI::Unit> units(static_cast<size_t>(count));
    const gameAPI::Inventory nothingWorn;
    for (int64_t i = 0; i < count; ++i)
        units[static_cast<size_t>(i)].initWithUID(i % 2 ? gameAPI::Unit::Name::Kv1 : gameAPI::Unit::Name::T34,
                                                  static_cast<gameAPI::Unit::Tier>(i % 4), 1,
                                                  static_cast<uint32_t>(1000 + i), &nothingWorn);
    return units;
}

SummonPopup* openPopup() {
    units_logic::ui::registerSummonPopups();
    PopupPage::show(SummonPopup::getPageName(), nullptr);
    for (int f = 0; f < 100; ++f)
        vary::update(kFrame);
    return dynamic_cast<SummonPopup*>(page_manager::getTopPage());
}

// Tells the popup its result is ready; runs the content change and every
// flip, timing the frames from the start of "ShowContent"; the frame count.
int runResult(SummonPopup* popup, int64_t cards, double& seconds, int& queuePeak) {
    SummonUIHelper_Units* helper = SummonUIHelper_Units::getInstance();
    helper->setSummonedUnits(drawnUnits(cards));
    popup->refresh();
    // "HideContent" is not part of the result's frames.
    for (int f = 0; f < 20 && popup->getContentType() != SummonPopup::ContentType::Result; ++f)
        vary::update(kFrame);
    int frames = 0;
    bool opening = false;
    const auto start = std::chrono::steady_clock::now();
    for (; frames < kMaxFrames; ++frames) {
        if (popup->getBusyCount() == 0) {
            if (opening && helper->getOpenedCards().size() == helper->getCardCount())
                break;
            // "ShowContent" has ended: the player opens every card.
            if (!opening)
                opening = helper->_showAllCardsAnim();
        }
        vary::update(kFrame);
        queuePeak = std::max(queuePeak, static_cast<int>(vary::getNumObjects(SummonUIHelperBase::kCardEffectQueue)));
    }
    seconds += bench_support::secondsSince(start);
    return frames;
}

void BM_AnimatedResult(benchmark::State& state) {
    withSummonEngine([&] {
        SummonPopup* popup = openPopup();
        if (!popup) {
            state.SkipWithError("the summon popup did not open");
            return;
        }
        double seconds = 0.0;
        int64_t frames = 0;
        int peak = 0;
        int perRun = 0;
        for (auto _ : state) {
            perRun = runResult(popup, state.range(0), seconds, peak);
            frames += perRun;
            state.PauseTiming();
            popup->closeResult();
            for (int f = 0; f < 60; ++f)
                vary::update(kFrame);
            state.ResumeTiming();
        }
        gAnimatedSecondsPerFrame[state.range(0)] = seconds / double(std::max<int64_t>(1, frames));
        gAnimatedFrames[state.range(0)] = perRun;
        state.counters["us_per_frame"] = gAnimatedSecondsPerFrame[state.range(0)] * 1e6;
        state.counters["frames"] = perRun;
        state.counters["queue21_peak"] = peak;
        state.counters["queue21_capacity"] = SummonUIHelperBase::kCardEffectQueueCapacity;
    });
}

void BM_StaticResult(benchmark::State& state) {
    withSummonEngine([&] {
        SummonPopup* popup = openPopup();
        if (!popup) {
            state.SkipWithError("the summon popup did not open");
            return;
        }
        double unused = 0.0;
        int peak = 0;
        runResult(popup, state.range(0), unused, peak);
        const int perRun = std::max(1, gAnimatedFrames[state.range(0)]);
        double seconds = 0.0;
        int64_t frames = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < perRun; ++f)
                vary::update(kFrame);
            seconds += bench_support::secondsSince(start);
            frames += perRun;
        }
        const double plain = seconds / double(std::max<int64_t>(1, frames));
        state.counters["us_per_frame"] = plain * 1e6;
        if (plain > 0.0 && gAnimatedSecondsPerFrame[state.range(0)] > 0.0)
            state.counters["animated_vs_static"] = gAnimatedSecondsPerFrame[state.range(0)] / plain;
    });
}

} // namespace

BENCHMARK(BM_AnimatedResult)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaticResult)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace summon_result_bench
