// Bookkeeping of running UI effects: 200 effects of 5 wrappers each are
// started and run to their end in one frame, each ending wrapper found in its
// run and the run's on-finish called when its last wrapper goes. Rows:
//   BM_EffectsLinear     ui_effects itself: the running list searched
//                        linearly for every ending wrapper;
//   BM_EffectsIndexed    the peer: the same wrappers, affectors and
//                        callbacks, with an index from wrapper to run,
//                        and linear_vs_indexed = linear / indexed.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/graphics/render/MT/OffscreenMetalView.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"
#include "sources/Tools/Affectors/UI/UIAffectors.h"
#include "sources/Tools/UI/Effects/ui_effects.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui_effects_bench {
namespace {

constexpr int kEffects = 200;
constexpr int kWrappersPerEffect = 5;
constexpr int kUIQueue = 0;
constexpr int kEffectsQueue = 12;
constexpr int kTimersQueue = 13;
constexpr float kEffectEnd = 0.01f;
constexpr float kFrame = 0.02f;
const char* const kLabel = "Bench";

double gLinearSeconds = 0.0;

using bench_support::secondsSince;

// The engine pieces UI effects need and kEffects roots of kWrappersPerEffect
// children "E0".."E4", around `body`. Run from the source tree, whose data
// folder has the atlas list the materials read.
void withEffectRoots(const std::function<void(const std::vector<UIElement*>&)>& body) {
    event::init();
    file::init();
    file::setStorageRoot(file::stData, "data");
    vary::init();
    vary::createQueue(kUIQueue, {32, 0.001f, 1.0f, "BENCH_UI_QUEUE"});
    vary::createQueue(kEffectsQueue, {4096, 0.001f, 1.0f, "VARY_UI_EFFECTS_QUEUE"});
    vary::createQueue(kTimersQueue, {64, 0.001f, 1.0f, "VARY_GLOBAL_TIMERS_QUEUE"});
    {
        OffscreenMetalView view(std::make_shared<mtl::Device>(), 64, 64);
        render::init(kRenderBackendMetal);
        UIElement::init();
        UIAffectorsWrapper::init(kEffectsQueue);
        std::vector<UIElement*> roots;
        for (int i = 0; i < kEffects; ++i) {
            UIElement* root = UIElement::createChild("Root", UIElement::getScreen(), 0, true);
            for (int w = 0; w < kWrappersPerEffect; ++w)
                UIElement::createChild(("E" + std::to_string(w)).c_str(), root, 0, true);
            roots.push_back(root);
        }
        body(roots);
        UIAffectorsWrapper::shutdown();
        UIElement::shutdown();
        render::shutdown();
    }
    vary::shutdown();
    file::shutdown();
    event::shutdown();
}

AlphaUIAffector* shortFade() {
    return new AlphaUIAffector(false, false, 0, 0.0f, kEffectEnd, 0.0f, 1.0f);
}

void BM_EffectsLinear(benchmark::State& state) {
    withEffectRoots([&](const std::vector<UIElement*>& roots) {
        ui_effects::EffectInfo info(kLabel, "Show");
        info.parallel = true;
        for (int w = 0; w < kWrappersPerEffect; ++w) {
            ui_effects::Step step;
            step.elementPath = "E" + std::to_string(w);
            step.affectors.push_back(shortFade());
            info.steps.push_back(std::move(step));
        }
        ui_effects::addPattern(info);
        int finished = 0;
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (UIElement* root : roots)
                ui_effects::start(root, kLabel, kLabel, "Show", ui_effects::getEmptyParams(),
                                  [&] { ++finished; });
            vary::update(kFrame);
            seconds += secondsSince(start);
        }
        if (finished != kEffects * int(state.iterations()))
            state.SkipWithError("not every effect finished");
        gLinearSeconds = bench_support::perIteration(state, seconds);
        ui_effects::shutdown();
    });
}

// The peer: one record per run and a hash index from each wrapper to its run.
class IndexedRuns {
public:
    void start(UIElement* root, std::function<void()> onFinish) {
        const size_t run = mRuns.size();
        mRuns.push_back({std::move(onFinish), 0});
        for (int w = 0; w < kWrappersPerEffect; ++w) {
            UIElement* element = root->getChildByPath(("E" + std::to_string(w)).c_str());
            UIAffectorsWrapper* wrapper = UIAffectorsWrapper::create(element, -1);
            if (!wrapper)
                continue;
            wrapper->addAffector(mTemplate->clone());
            mIndex.emplace(wrapper, run);
            ++mRuns[run].wrappers;
            wrapper->endCallback = [this](UIAffectorsWrapper* ended) { onEnd(ended); };
        }
    }
    void clear() { mRuns.clear(); }

private:
    struct Run {
        std::function<void()> onFinish;
        int wrappers;
    };
    void onEnd(UIAffectorsWrapper* wrapper) {
        auto it = mIndex.find(wrapper);
        if (it == mIndex.end())
            return;
        Run& run = mRuns[it->second];
        mIndex.erase(it);
        if (--run.wrappers == 0 && run.onFinish)
            std::exchange(run.onFinish, nullptr)();
    }

    std::unique_ptr<AlphaUIAffector> mTemplate{shortFade()};
    std::vector<Run> mRuns;
    std::unordered_map<UIAffectorsWrapper*, size_t> mIndex;
};

void BM_EffectsIndexed(benchmark::State& state) {
    withEffectRoots([&](const std::vector<UIElement*>& roots) {
        IndexedRuns runs;
        int finished = 0;
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            for (UIElement* root : roots)
                runs.start(root, [&] { ++finished; });
            vary::update(kFrame);
            runs.clear();
            seconds += secondsSince(start);
        }
        if (finished != kEffects * int(state.iterations()))
            state.SkipWithError("not every effect finished");
        const double indexed = bench_support::perIteration(state, seconds);
        if (gLinearSeconds > 0.0 && indexed > 0.0)
            state.counters["linear_vs_indexed"] = gLinearSeconds / indexed;
    });
}

} // namespace

BENCHMARK(BM_EffectsLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsIndexed)->Unit(benchmark::kMicrosecond);

} // namespace ui_effects_bench
