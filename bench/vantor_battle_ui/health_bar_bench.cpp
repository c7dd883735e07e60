// Health bars as the battle HUDs drive them: 1,000 bars set every frame for
// 600 frames, half of them losing health (so their back bars catch up), the
// affector queue updated each frame. Rows:
//   BM_HealthBars    the battle health bars: ms_per_run;
//   BM_BarValuesPeer the peer: the same front and back values written
//                    straight to the bars' UIPBar props, with
//                    health_bars_vs_bar_values = health bars / peer.
// Run from the source tree, whose data folder has the placeholder UI atlas.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPBar.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/ui_library_world.h"
#include "sources/Features/Battle/UI/SquadUI/BattleHealthBar.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/library/ui_library_progress_bar.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace health_bar_bench {
namespace {

using bench_support::secondsSince;

const int kBars = bench_support::bySmoke(1000, 100);
const int kFrames = bench_support::bySmoke(600, 30);
constexpr float kStep = 1.0f / 60.0f;
constexpr int kEffectsQueue = 12;

double gHealthBarSeconds = 0.0;

// The health of bar `index` at `frame`: the even bars lose one point every
// ten frames, the odd ones keep theirs.
unsigned healthAt(int index, int frame) {
    return index % 2 ? 80u : 100u - unsigned(frame / 10);
}

UIElement* makeBar(UIElement* parent) {
    UIElement* bar = ui_lib::progress_bar::create("Bar", ui_lib::progress_bar::Type::Type0,
                                                  ui_lib::progress_bar::Color::Color0, {100.0f, 10.0f},
                                                  {0.0f, 0.0f}, false, false);
    parent->addChild(bar);
    return bar;
}

// Runs `frameBody(frame, fronts, backs)` for every frame of a run over fresh
// bars, with the affector queue updated after each frame; wall time of the runs.
template <class Body> void runFrames(benchmark::State& state, double* seconds, Body frameBody) {
    ui_library_world::withUILibrary({"ui_library"}, [&] {
        vary::createQueue(kEffectsQueue, {4096, 0.001f, 10.0f, "BENCH_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        double total = 0.0;
        for (auto _ : state) {
            UIElement* root = UIElement::createChild("Root", UIElement::getScreen(), 0, true);
            std::vector<UIElement*> fronts;
            std::vector<UIElement*> backs;
            for (int i = 0; i < kBars; ++i) {
                fronts.push_back(makeBar(root));
                backs.push_back(makeBar(root));
            }
            const auto start = std::chrono::steady_clock::now();
            frameBody(fronts, backs, [] { vary::update(kStep); });
            total += secondsSince(start);
            root->destroy();
            vary::update(kStep);
        }
        *seconds = bench_support::perIteration(state, total);
        state.counters["ms_per_run"] = *seconds * 1000.0;
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kEffectsQueue);
    });
}

void BM_HealthBars(benchmark::State& state) {
    runFrames(state, &gHealthBarSeconds,
              [](std::vector<UIElement*>& fronts, std::vector<UIElement*>& backs, auto endFrame) {
                  std::vector<std::unique_ptr<battle::ui::BattleHealthBar>> bars;
                  for (int i = 0; i < kBars; ++i)
                      bars.push_back(std::make_unique<battle::ui::BattleHealthBar>(fronts[i], backs[i]));
                  for (int frame = 0; frame < kFrames; ++frame) {
                      for (int i = 0; i < kBars; ++i)
                          bars[i]->setHealth(healthAt(i, frame), 100, false);
                      endFrame();
                  }
              });
}

void BM_BarValuesPeer(benchmark::State& state) {
    double seconds = 0.0;
    runFrames(state, &seconds,
              [](std::vector<UIElement*>& fronts, std::vector<UIElement*>& backs, auto endFrame) {
                  for (int frame = 0; frame < kFrames; ++frame) {
                      for (int i = 0; i < kBars; ++i) {
                          const float percent = float(healthAt(i, frame));
                          fronts[i]->getProp<UIPBar>()->setValue(percent);
                          backs[i]->getProp<UIPBar>()->setValue(percent);
                      }
                      endFrame();
                  }
              });
    if (seconds > 0.0 && gHealthBarSeconds > 0.0)
        state.counters["health_bars_vs_bar_values"] = gHealthBarSeconds / seconds;
}

BENCHMARK(BM_HealthBars)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(3, 1));
BENCHMARK(BM_BarValuesPeer)->Unit(benchmark::kMillisecond)->Iterations(bench_support::bySmoke(3, 1));

} // namespace

} // namespace health_bar_bench
