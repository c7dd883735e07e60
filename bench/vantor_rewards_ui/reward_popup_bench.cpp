// The reward popup with 60 cards as it closes, at 50 frames a second: a tap
// runs its hide effect, and every card then flies to the popup beneath it.
// Rows:
//   BM_HideAndFly/<cards>  the frames of 1 s of virtual time from the tap,
//                          through the hide effect and the collect effects;
//                          flights_started counts the cards that flew;
//   BM_AtRest/<cards>      the peer: the same popup with the same cards at
//                          rest, the same number of frames, and
//                          closing_vs_rest = closing / rest.
// Both time whole UI updates (every queue), per frame.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/ui_effects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

namespace reward_popup_bench {
namespace {

using rewards_logic::ui::RewardPopup;

constexpr int kEffectsQueue = 12;
constexpr int kTimersQueue = 13;
constexpr float kFrame = 0.02f;
// One second of virtual time.
constexpr int kFrames = 50;

std::map<int64_t, double> gClosingSecondsPerFrame;

// The popup beneath: every card flies to its root.
class Destination : public PopupPage {
public:
    static const char* getPageName() { return "RewardPopupBenchDestination"; }
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) override {
        ++mAsked;
        return getRoot();
    }
    int mAsked = 0;
};
PopupCreator<Destination> gDestinationCreator{Destination::getPageName(), {3, 3}};

void withPopupEngine(const std::function<void()>& body) {
    ui_library_world::withUILibrary({"ui_library", "economy", "warbase_hud"}, [&] {
        vary::createQueue(kEffectsQueue, {1024, 0.001f, 1.0f, "VARY_UI_EFFECTS_QUEUE"});
        vary::createQueue(kTimersQueue, {1024, 0.001f, 1.0f, "VARY_GLOBAL_TIMERS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        ui_effects::init();
        page_manager::init();
        PopupPage::installToolkitHooks();
        rewards_logic::ui::registerPopups();
        body();
        page_manager::shutdown();
        PopupPage::removeToolkitHooks();
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kTimersQueue);
        vary::removeQueue(kEffectsQueue);
    });
}

gameAPI::Reward cards(int64_t count) {
    gameAPI::Reward reward;
    for (int64_t i = 0; i < count; ++i)
        reward.addItem(
            gameAPI::RewardItem(i % 2 ? gameAPI::resource::Type::Money : gameAPI::resource::Type::Gold,
                                static_cast<uint64_t>(1 + i)),
            false);
    return reward;
}

void settle() {
    for (int f = 0; f < 100; ++f)
        vary::update(kFrame);
}

// The destination and the reward popup over it, opened; the destination.
Destination* openPopups(int64_t count) {
    PopupPage::show(Destination::getPageName(), nullptr);
    settle();
    auto* destination = dynamic_cast<Destination*>(page_manager::getTopPage());
    PopupPage::show(RewardPopup::getPageName(), Page::Params(cards(count)), nullptr);
    settle();
    return destination;
}

void BM_HideAndFly(benchmark::State& state) {
    withPopupEngine([&] {
        double seconds = 0.0;
        int64_t frames = 0;
        int flights = 0;
        for (auto _ : state) {
            state.PauseTiming();
            Destination* destination = openPopups(state.range(0));
            auto* popup = dynamic_cast<RewardPopup*>(page_manager::getTopPage());
            if (!destination || !popup) {
                state.SkipWithError("the popups did not open");
                return;
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            popup->close();
            for (int f = 0; f < kFrames; ++f)
                vary::update(kFrame);
            seconds += bench_support::secondsSince(start);
            frames += kFrames;
            state.PauseTiming();
            flights = destination->mAsked;
            page_manager::closePopups(true, true);
            settle();
            state.ResumeTiming();
        }
        gClosingSecondsPerFrame[state.range(0)] = seconds / double(std::max<int64_t>(1, frames));
        state.counters["us_per_frame"] = gClosingSecondsPerFrame[state.range(0)] * 1e6;
        state.counters["flights_started"] = flights;
    });
}

void BM_AtRest(benchmark::State& state) {
    withPopupEngine([&] {
        if (!openPopups(state.range(0))) {
            state.SkipWithError("the popups did not open");
            return;
        }
        double seconds = 0.0;
        int64_t frames = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f)
                vary::update(kFrame);
            seconds += bench_support::secondsSince(start);
            frames += kFrames;
        }
        const double rest = seconds / double(std::max<int64_t>(1, frames));
        state.counters["us_per_frame"] = rest * 1e6;
        if (rest > 0.0 && gClosingSecondsPerFrame[state.range(0)] > 0.0)
            state.counters["closing_vs_rest"] = gClosingSecondsPerFrame[state.range(0)] / rest;
    });
}

} // namespace

BENCHMARK(BM_HideAndFly)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtRest)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace reward_popup_bench
