// Cost of building and destroying unit cards, the work of every long list of
// units. Rows:
//   BM_Cards/S   one card at scale S/100 per iteration (items_per_second are
//                cards per second), with elements_per_card;
//   BM_Empty/S   the peer: as many bare elements as that card holds
//                (ui_lib::empty::create), with card_vs_empty = card time /
//                peer time.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"
#include "bench/support/ui_library_world.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

namespace card_bench {
namespace {

namespace lib = units_logic::ui::lib;

const std::vector<std::string> kAtlases = {"units_ui", "commanders", "ui_library"};
std::map<int64_t, int> gElementsPerCard;
std::map<int64_t, double> gCardSeconds;

int countElements(const UIElement* elem) {
    int count = 1;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

UIElement* makeCard(float scale) {
    return lib::card(lib::UnitInfo(gameAPI::Unit::Name::T34, gameAPI::Unit::Tier::EpicPlus, 10), true, scale,
                     glm::vec2(0.0f));
}

void BM_Cards(benchmark::State& state) {
    const float scale = float(state.range(0)) / 100.0f;
    ui_library_world::withUILibrary(kAtlases, [&] {
        UIElement* sample = makeCard(scale);
        gElementsPerCard[state.range(0)] = countElements(sample);
        UIElement::destroyElement(sample);
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement::destroyElement(makeCard(scale));
            seconds += bench_support::secondsSince(start);
        }
        gCardSeconds[state.range(0)] = bench_support::perIteration(state, seconds);
        state.counters["elements_per_card"] = gElementsPerCard[state.range(0)];
        state.SetItemsProcessed(state.iterations());
    });
}

void BM_Empty(benchmark::State& state) {
    ui_library_world::withUILibrary(kAtlases, [&] {
        const int count = gElementsPerCard.count(state.range(0)) ? gElementsPerCard[state.range(0)] : 1;
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* root = ui_lib::empty::create("Root", glm::vec2(10.0f), glm::vec2(0.0f));
            for (int i = 1; i < count; ++i)
                root->addChild(ui_lib::empty::create("Empty", glm::vec2(10.0f), glm::vec2(0.0f)));
            UIElement::destroyElement(root);
            seconds += bench_support::secondsSince(start);
        }
        const double perIteration = bench_support::perIteration(state, seconds);
        if (gCardSeconds.count(state.range(0)) && perIteration > 0)
            state.counters["card_vs_empty"] = gCardSeconds[state.range(0)] / perIteration;
        state.SetItemsProcessed(state.iterations());
    });
}

BENCHMARK(BM_Cards)->Arg(100)->Arg(36)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Empty)->Arg(100)->Arg(36)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace card_bench
