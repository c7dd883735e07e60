// The tutorial layer over a page: 600 frames at 60 a second with the
// instructor's bubble, a tapping hand looping over a control and the shade,
// the UI queues updated each frame. Rows:
//   BM_PageWithLayer  the page under the layer: ms_per_frame, and
//                     free_wrappers_drift, the affector wrappers the pool lost
//                     over 10 virtual minutes of the hand's loop (0: flat);
//   BM_PageAlone      the peer: the same page without the layer, and
//                     layer_vs_page = with layer / alone.
// Run from the source tree, whose data folder has the placeholder atlases.
// In the sanitized Debug build a frame takes about 0.005 ms with the layer,
// layer_vs_page about 3 (the page alone has nothing to animate), and the
// drift is 0.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/ui_library_world.h"
#include "sources/Features/Tutorial/UI/Widgets/tutorial_widgets.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace tutorial_layer_bench {
namespace {

namespace lib = tutorial_logic::ui::lib;
using bench_support::secondsSince;

const int kFrames = bench_support::bySmoke(600, 60);
// Ten virtual minutes of frames.
const int kLongFrames = bench_support::bySmoke(36000, 600);
const int kPageImages = 60;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kEffectsQueue = 12;

double gAloneSeconds = 0.0;

// A page of images in rows, with a button-sized control in the middle.
UIElement* makePage() {
    UIElement* page = UIElement::createChild("Page", UIElement::getScreen(), 0, true);
    page->setSize({1024, 768});
    for (int i = 0; i < kPageImages; ++i) {
        UIElement* image = UIElement::createChild(("Image" + std::to_string(i)).c_str(), page, 1, true);
        image->getProp<UIPImage>()->setMaterial("_white_4x4_", false);
        image->setPos({float(i % 10) * 100.0f, float(i / 10) * 120.0f});
        image->setSize({90, 110});
    }
    return page;
}

void showLayer() {
    lib::init();
    lib::beginStep();
    lib::showHelper("IDS_TUTORIAL_FIRST_BATTLE_HELPER_1", 0, {1, 5}, lib::BoyAlign::Left, true);
    lib::addHand([] { return lib::RectF{440, 340, 160, 80}; }, 0, true, -1);
    lib::endStep();
}

template <class Show> void runFrames(benchmark::State& state, double* seconds, Show show) {
    ui_library_world::withUILibrary({"tutorial", "battle_vyx_upgrades", "warbase_popups"}, [&] {
        vary::createQueue(kEffectsQueue, {4096, 0.001f, 10.0f, "BENCH_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        tutorial_logic::ui::widgets::install(tutorial_logic::ui::widgets::Pages::Variants);
        double total = 0.0;
        for (auto _ : state) {
            UIElement* page = makePage();
            show();
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < kFrames; ++frame)
                vary::update(kStep);
            total += secondsSince(start);
            lib::remove();
            page->destroy();
            vary::update(kStep);
        }
        *seconds = bench_support::perIteration(state, total) / kFrames;
        state.counters["ms_per_frame"] = *seconds * 1000.0;
        tutorial_logic::ui::widgets::uninstall();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kEffectsQueue);
    });
}

void BM_PageAlone(benchmark::State& state) {
    runFrames(state, &gAloneSeconds, [] {});
}

void BM_PageWithLayer(benchmark::State& state) {
    double seconds = 0.0;
    runFrames(state, &seconds, [] { showLayer(); });
    if (gAloneSeconds > 0.0)
        state.counters["layer_vs_page"] = seconds / gAloneSeconds;
    // The hand loops for ten minutes; its wrapper keeps one pooled wrapper.
    ui_library_world::withUILibrary({"tutorial"}, [&] {
        vary::createQueue(kEffectsQueue, {4096, 0.001f, 10.0f, "BENCH_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        lib::init();
        lib::addHand([] { return lib::RectF{440, 340, 160, 80}; }, 0, false, -1);
        vary::update(kStep);
        const unsigned before = UIAffectorsWrapper::getNumFree();
        for (int frame = 0; frame < kLongFrames; ++frame)
            vary::update(kStep);
        state.counters["free_wrappers_drift"] = double(before) - double(UIAffectorsWrapper::getNumFree());
        lib::remove();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kEffectsQueue);
    });
}

BENCHMARK(BM_PageAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWithLayer)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tutorial_layer_bench
