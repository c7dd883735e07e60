// The commanders' summon result, beside a peer in the same run:
//   BM_CommanderResult/<cards>  the result screen of that many face-down
//                               commander cards built, attached to the screen
//                               and its first UI update;
//   BM_PlainElements/<cards>    the peer: as many plain engine elements as
//                               that result holds, made, parented, attached
//                               and updated once, with result_vs_plain =
//                               result / plain.
// Both report the elements built. Run from the source tree, whose data folder
// has the placeholder atlases and whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks): 28.6 ms for the result of
// 100 cards (1479 elements, 14.8 a card) against 2.1 ms for as many plain
// elements (result_vs_plain 13.6); 3.5 ms against 0.36 ms for 10 cards (9.9).
// The cards' texts and images are made as they are built, which is most of
// the difference.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/card_ui.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/CommandersLogic/UI/Summon/SummonUIHelper_Commanders.h"
#include "sources/Tools/Affectors/UI/UIAffectorsWrapper.h"
#include "sources/Tools/UI/Effects/ui_effects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace commander_result_bench {
namespace {

using commanders_logic::ui::SummonUIHelper_Commanders;
using gameAPI::Commander;

constexpr int kEffectsQueue = 12;
constexpr float kFrame = 0.02f;
const std::vector<std::string> kAtlases = {"ui_library", "summon",  "units_ui",
                                           "commanders", "economy", "collections_summon"};

std::map<int64_t, double> gResultSeconds;
std::map<int64_t, int> gResultElements;

int countElements(const UIElement* elem) {
    int count = 1;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

struct ResultWorld : bench_support::GameContextWorld {
    ResultWorld() {
        for (auto [index, name] : {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"},
                                   std::pair{65u, "units_stats"}, std::pair{14u, "commanders_config"},
                                   std::pair{16u, "commanders_stats"}, std::pair{17u, "commanders_summon"}})
            bench_support::installFixture(index, name);
        gameAPI::Unit::initSystem(100);
        Commander::initSystem(500);
        bench_support::startCardUi(kAtlases);
        vary::createQueue(kEffectsQueue, {1024, 0.001f, 1.0f, "VARY_UI_EFFECTS_QUEUE"});
        UIAffectorsWrapper::init(kEffectsQueue);
        ui_effects::init();
        SummonUIHelperBase::acquireCardEffectQueue();
        SummonUIHelper_Commanders::install();
    }
    ~ResultWorld() {
        SummonUIHelper_Commanders::install(false);
        SummonUIHelperBase::releaseCardEffectQueue();
        ui_effects::shutdown();
        UIAffectorsWrapper::shutdown();
        vary::removeQueue(kEffectsQueue);
        bench_support::stopCardUi(kAtlases);
    }
};

ResultWorld& world() {
    return bench_support::soleWorld<ResultWorld>();
}

std::vector<Commander> drawnCommanders(int64_t count) {
    std::vector<Commander> commanders(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        commanders[static_cast<size_t>(i)].init(i % 2 ? Commander::Name::ERommel : Commander::Name::GZhukov,
                                                Commander::Tier(i % 4), 1, true);
    return commanders;
}

void BM_CommanderResult(benchmark::State& state) {
    world();
    {
        SummonUIHelper_Commanders* helper = SummonUIHelper_Commanders::getInstance();
        helper->setSummonedCommanders(drawnCommanders(state.range(0)));
        double seconds = 0.0;
        int elements = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* result = helper->createResult(true, false);
            UIElement::getScreen()->addChild(result);
            vary::update(kFrame);
            seconds += bench_support::secondsSince(start);
            state.PauseTiming();
            elements = countElements(result);
            result->destroy();
            vary::update(kFrame);
            state.ResumeTiming();
        }
        gResultSeconds[state.range(0)] = seconds / double(std::max<int64_t>(1, state.iterations()));
        gResultElements[state.range(0)] = elements;
        state.counters["elements"] = elements;
    }
}

void BM_PlainElements(benchmark::State& state) {
    world();
    {
        const int elements = std::max(1, gResultElements[state.range(0)]);
        double seconds = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            UIElement* root = UIElement::create("Result", true);
            for (int i = 1; i < elements; ++i)
                root->addChild(UIElement::create("Plain", true));
            UIElement::getScreen()->addChild(root);
            vary::update(kFrame);
            seconds += bench_support::secondsSince(start);
            state.PauseTiming();
            root->destroy();
            vary::update(kFrame);
            state.ResumeTiming();
        }
        const double plain = seconds / double(std::max<int64_t>(1, state.iterations()));
        state.counters["elements"] = elements;
        if (plain > 0.0 && gResultSeconds[state.range(0)] > 0.0)
            state.counters["result_vs_plain"] = gResultSeconds[state.range(0)] / plain;
    }
}

} // namespace

BENCHMARK(BM_CommanderResult)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainElements)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace commander_result_bench
