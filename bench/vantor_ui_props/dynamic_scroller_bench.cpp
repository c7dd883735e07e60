// A fling down a list of N card items (320 × 640 view, cards 300 × 80 of four
// elements; N = 10 000, and 1000 for the smoke run), stepped at 60 steps a
// second from a release at 6000 points a second until it stops. Rows:
//   BM_DynamicFling        the dynamic list, which makes and destroys cards
//                          as they enter and leave the view: µs per step,
//                          cards made and destroyed per second, the worst
//                          step, and the elements alive;
//   BM_EngineScrollerFling the peer: the engine's scroller holding all N
//                          cards, moved by the same steps; the same
//                          figures, the build time, and
//                          engine_vs_dynamic = its µs per step / the list's.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "bench/vantor_ui_props/ui_props_engine.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace dynamic_scroller_bench {
namespace {

using ui_props_bench::secondsSince;

constexpr int kWidth = 320, kHeight = 640;
const glm::vec2 kCard{300.0f, 80.0f};
constexpr float kStep = 1.0f / 60.0f;
// Drag 120 points in the last move: 6000 points a second.
constexpr float kLastDrag = 120.0f;

std::map<int64_t, double> gDynamicSecondsPerStep;

UIElement* makeCard(int index) {
    UIElement* card = UIElement::create(("Card" + std::to_string(index)).c_str(), false);
    card->setSize(kCard);
    for (const char* part : {"Icon", "Title", "Value"}) {
        UIElement* child = UIElement::createChild(part, card, 1, false);
        child->setSize({60.0f, 30.0f});
    }
    return card;
}

InputEvent record(uint32_t kind, glm::vec2 position, glm::vec2 previous) {
    InputEvent event{};
    event.kind = kind;
    event.changed.count = 1;
    event.changed.positions[0] = position;
    event.changed.previousPositions[0] = previous;
    event.all = event.changed;
    return event;
}

// The scroll deltas of one fling, as the list steps them.
std::vector<float> flingSteps() {
    std::vector<float> steps;
    for (float v = kLastDrag * 50.0f; v != 0.0f;) {
        steps.push_back(v * kStep);
        const float speed = v - UIPDynamicScroller::kDeceleration * kStep;
        v = speed < 1.0f ? 0.0f : speed;
    }
    return steps;
}

void BM_DynamicFling(benchmark::State& state) {
    const int kItems = int(state.range(0));
    ui_props_bench::withUIEngine(std::make_shared<mtl::Device>(), kWidth, kHeight, [&](OffscreenMetalView&) {
        int64_t made = 0;
        UIElement* list = UIElement::createChild("List", UIElement::getScreen(), 0, false);
        list->setSize({float(kWidth), float(kHeight)});
        UIPDynamicScroller* scroller = list->getProp<UIPDynamicScroller>();
        scroller->setScrollType(UIPDynamicScroller::Vertical, 50);
        scroller->setup(
            [&made](unsigned index) {
                ++made;
                return makeCard(int(index));
            },
            [kItems](unsigned index) { return index < unsigned(kItems); }, 0, false);
        double seconds = 0.0, worst = 0.0;
        int64_t steps = 0;
        made = 0;
        size_t alive = 0;
        for (auto _ : state) {
            state.PauseTiming();
            if (scroller->getLastIndex() > kItems - 550)
                scroller->reload(0);
            const glm::vec2 at(160.0f, 500.0f);
            InputEvent begin = record(0, at, at);
            InputEvent move = record(1, at - glm::vec2(0.0f, kLastDrag), at);
            InputEvent end = record(2, at - glm::vec2(0.0f, kLastDrag), at - glm::vec2(0.0f, kLastDrag));
            scroller->onTouch(begin);
            scroller->onTouch(move);
            scroller->onTouch(end);
            state.ResumeTiming();
            while (scroller->getVelocity() != 0.0f) {
                const auto start = std::chrono::steady_clock::now();
                scroller->update(kStep);
                const double took = secondsSince(start);
                seconds += took;
                worst = std::max(worst, took);
                ++steps;
            }
            alive = scroller->getNumItems();
        }
        const double perStep = seconds / double(std::max<int64_t>(1, steps));
        gDynamicSecondsPerStep[kItems] = perStep;
        state.counters["us_per_step"] = perStep * 1e6;
        state.counters["worst_step_us"] = worst * 1e6;
        // Every card made is destroyed again once it leaves the view.
        state.counters["cards_made_per_s"] = seconds > 0.0 ? double(made) / seconds : 0.0;
        state.counters["elements_alive"] = double(alive * 4);
        list->destroy();
        UIElement::_deleteQueued();
    });
}

void BM_EngineScrollerFling(benchmark::State& state) {
    const int kItems = int(state.range(0));
    ui_props_bench::withUIEngine(std::make_shared<mtl::Device>(), kWidth, kHeight, [&](OffscreenMetalView&) {
        const auto buildStart = std::chrono::steady_clock::now();
        UIElement* list = UIElement::createChild("List", UIElement::getScreen(), 0, false);
        list->setSize({float(kWidth), float(kHeight)});
        UIPScroller* scroller = list->getProp<UIPScroller>();
        scroller->setup(UIPScroller::Vert, 50);
        for (int i = 0; i < kItems; ++i) {
            UIElement* card = makeCard(i);
            card->setPos({0.0f, float(i) * kCard.y}, true);
            scroller->addElement(card);
        }
        scroller->updateContent();
        const double build = secondsSince(buildStart);
        const std::vector<float> fling = flingSteps();
        double seconds = 0.0, worst = 0.0, travelled = 0.0;
        int64_t steps = 0;
        for (auto _ : state) {
            state.PauseTiming();
            if (travelled > double(kItems - 550) * kCard.y) {
                scroller->scrollTo(glm::vec2(0.0f));
                travelled = 0.0;
            }
            state.ResumeTiming();
            for (float delta : fling) {
                const auto start = std::chrono::steady_clock::now();
                scroller->scrollBy({0.0f, delta});
                const double took = secondsSince(start);
                seconds += took;
                worst = std::max(worst, took);
                travelled += delta;
                ++steps;
            }
        }
        const double perStep = seconds / double(std::max<int64_t>(1, steps));
        state.counters["us_per_step"] = perStep * 1e6;
        state.counters["worst_step_us"] = worst * 1e6;
        state.counters["build_ms"] = build * 1e3;
        state.counters["elements_alive"] = double(kItems * 4);
        if (gDynamicSecondsPerStep[kItems] > 0.0)
            state.counters["engine_vs_dynamic"] = perStep / gDynamicSecondsPerStep[kItems];
        list->destroy();
        UIElement::_deleteQueued();
    });
}

} // namespace

BENCHMARK(BM_DynamicFling)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScrollerFling)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace dynamic_scroller_bench
