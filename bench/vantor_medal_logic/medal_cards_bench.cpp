// Frame cost of a grid of medal cards on screen: the UI effects queue's update
// (the cards' flare and glow wrappers) and the screen's element update, one
// frame per iteration. Rows:
//   BM_CardGrid/N/1  N ascended cards, animated;
//   BM_CardGrid/N/0  the same grid unanimated, the peer, with
//                    animated_vs_plain = animated / unanimated and
//                    wrappers_in_use, the affector wrappers the grid holds.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/Features/MedalLogic/UI/medal_logic_ui_lib.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

namespace medal_cards_bench {
namespace {

constexpr int kUIEffectsQueue = 12;
constexpr float kStep = 1.0f / 60.0f;

std::map<int64_t, double> gAnimatedSecondsPerFrame;

void BM_CardGrid(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool animated = state.range(1) != 0;
    ui_library_world::withUILibrary({"medal_cards", "summon", "warbase_hud", "ui_library", "economy"}, [&] {
        vary::createQueue(kUIEffectsQueue, {512, 0.001f, 10.0f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kUIEffectsQueue);
        const unsigned freeBefore = UIAffectorsWrapper::getNumFree();
        std::vector<UIElement*> cards;
        for (int i = 0; i < count; ++i) {
            const glm::vec2 pos(float(i % 20) * 40.0f - 380.0f, float(i / 20) * 40.0f - 200.0f);
            UIElement* card =
                medal_logic::ui::lib::card(gameAPI::Medal::Info(static_cast<gameAPI::Medal::Type>(i % 24),
                                                                gameAPI::Medal::Tier::Ascended, 0, 0),
                                           false, animated, pos, 1, 0.36f);
            UIElement::getScreen()->addChild(card);
            cards.push_back(card);
        }
        const unsigned inUse = freeBefore - UIAffectorsWrapper::getNumFree();
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            vary::update(kStep);
            UIElement::getScreen()->updateProps(kStep);
            seconds += bench_support::secondsSince(start);
        }
        const double perFrame = bench_support::perIteration(state, seconds);
        state.counters["wrappers_in_use"] = double(inUse);
        if (animated)
            gAnimatedSecondsPerFrame[count] = perFrame;
        else if (gAnimatedSecondsPerFrame.count(count) && perFrame > 0)
            state.counters["animated_vs_plain"] = gAnimatedSecondsPerFrame[count] / perFrame;
        for (UIElement* card : cards)
            card->destroy();
        // Destruction is deferred to the frame's end; the atlases go next.
        UIElement::_deleteQueued();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kUIEffectsQueue);
    });
}

BENCHMARK(BM_CardGrid)
    ->Args({50, 1})
    ->Args({50, 0})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace medal_cards_bench
