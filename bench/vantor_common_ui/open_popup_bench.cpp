// The popup open effect per frame: a popup whose "Skin" holds 60 elements is
// shown and its "OpenPopup" effect (fade, slide and scale of the skin and
// everything in it) runs to its end at 50 frames a second. Rows:
//   BM_OpenPopupEffect  the popup base's effect through the UI effect
//                       patterns and the pooled affector wrappers;
//   BM_PlainLoop        the peer: the same popup, its skin set to the same
//                       alpha, position and size by a plain loop in each
//                       frame, and effect_vs_plain = effect / plain.
// Both time whole frames (the page manager's update included), per frame.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/ui_effects.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace open_popup_bench {
namespace {

constexpr int kItems = 60;
constexpr int kPageQueue = 0;
constexpr int kEffectsQueue = 12;
constexpr int kTimersQueue = 13;
constexpr float kFrame = 0.02f;
// The effect's 0.25 s and the frame that ends it.
constexpr int kFrames = 14;
const glm::vec2 kSkinSize{696.0f, 443.0f};

double gEffectSecondsPerFrame = 0.0;

class BenchPopup : public PopupPage {
public:
    void _onShow() override {
        PopupPage::_onShow();
        UIElement* skin = ui_lib::skin::create(kSkinSize, glm::vec2(0.0f), 2);
        for (int i = 0; i < kItems; ++i) {
            const glm::vec2 pos(float(i % 10) * 60.0f - 270.0f, float(i / 10) * 60.0f - 150.0f);
            skin->addChild(
                ui_lib::empty::create(("Item" + std::to_string(i)).c_str(), glm::vec2(40.0f), pos));
        }
        getRoot()->addChild(skin);
    }
};

PopupCreator<BenchPopup> gBenchPopupCreator("BenchPopup", {1, 1});

using bench_support::secondsSince;

// The engine pieces a popup needs around `body`. Run from the source tree,
// whose data folder has the atlas list the materials read.
// The skin's slices come from the UI library's atlas, as in the game.
void withPopupEngine(benchmark::State& state, const std::function<void()>& body) {
    event::init();
    file::init();
    file::setStorageRoot(file::stData, "data");
    vary::init();
    vary::createQueue(kPageQueue, {32, 0.001f, 1.0f, "BENCH_PAGE_QUEUE"});
    vary::createQueue(kEffectsQueue, {1024, 0.001f, 1.0f, "VARY_UI_EFFECTS_QUEUE"});
    vary::createQueue(kTimersQueue, {64, 0.001f, 1.0f, "VARY_GLOBAL_TIMERS_QUEUE"});
    {
        OffscreenMetalView view(std::make_shared<mtl::Device>(), 1024, 768);
        render::init(kRenderBackendMetal);
        UIElement::init();
        UIAffectorsWrapper::init(kEffectsQueue);
        ui_effects::init();
        page_manager::init();
        if (Material::loadAtlas("ui_library", "packs/features/ui_library", file::stData)) {
            ui_lib::init();
            body();
        } else {
            state.SkipWithError("the UI library's atlas did not load");
        }
        page_manager::shutdown();
        if (ui_lib::isInited())
            ui_lib::shutdown();
        Material::unloadAtlas("ui_library");
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        UIElement::shutdown();
        render::shutdown();
    }
    vary::shutdown();
    file::shutdown();
    event::shutdown();
}

PopupPage* showPopup() {
    PopupPage::show("BenchPopup", nullptr);
    return dynamic_cast<PopupPage*>(page_manager::getTopPage());
}

void BM_OpenPopupEffect(benchmark::State& state) {
    withPopupEngine(state, [&] {
        double seconds = 0.0;
        int64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            PopupPage* popup = showPopup();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f)
                vary::update(kFrame);
            seconds += secondsSince(start);
            frames += kFrames;
            state.PauseTiming();
            if (!popup || popup->getRoot()->getChild("Skin")->getFadeAlpha() != 1.0f)
                state.SkipWithError("the open effect did not end");
            if (popup)
                popup->closeImmediately();
            state.ResumeTiming();
        }
        gEffectSecondsPerFrame = seconds / double(std::max<int64_t>(1, frames));
        state.counters["us_per_frame"] = gEffectSecondsPerFrame * 1e6;
    });
}

void BM_PlainLoop(benchmark::State& state) {
    withPopupEngine(state, [&] {
        double seconds = 0.0;
        int64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            PopupPage* popup = showPopup();
            // The effect's own run is not what this row measures.
            ui_effects::stopAll();
            UIElement* skin = popup->getRoot()->getChild("Skin");
            const glm::vec2 home = skin->getPos();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            for (int f = 1; f <= kFrames; ++f) {
                const float p = std::min(1.0f, float(f) * kFrame / 0.25f);
                const float eased = std::sin(p * 1.5707964f);
                skin->setFadeAlpha(eased, true);
                skin->setPos(home, true);
                skin->scaleToSize(kSkinSize * (0.9f + 0.1f * eased), false);
                vary::update(kFrame);
            }
            seconds += secondsSince(start);
            frames += kFrames;
            state.PauseTiming();
            popup->closeImmediately();
            state.ResumeTiming();
        }
        const double plain = seconds / double(std::max<int64_t>(1, frames));
        state.counters["us_per_frame"] = plain * 1e6;
        if (plain > 0.0 && gEffectSecondsPerFrame > 0.0)
            state.counters["effect_vs_plain"] = gEffectSecondsPerFrame / plain;
    });
}

} // namespace

BENCHMARK(BM_OpenPopupEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace open_popup_bench
