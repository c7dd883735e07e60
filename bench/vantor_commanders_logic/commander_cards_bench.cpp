// Building commander cards, beside a peer in the same run:
//   BM_CommanderCards  100 full cards (two kinds, tiers 0 to 114 in turn, level
//                      plate on, scale 1 so every badge gets its hint);
//   BM_PlainElements   the peer: as many plain engine elements as those cards
//                      hold, made and parented without props, with
//                      cards_vs_plain = cards / plain.
// Both report elements per card. Run from the source tree, whose data folder
// has the placeholder atlases and whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), wall time per 100: 131 ms
// for the cards against 9.7 ms for 15 plain elements each (cards_vs_plain
// 13.6); 15.3 elements per card. The cards' texts (level plates, numbered
// stars) are drawn as they are built, which is most of the difference.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/bench_timing.h"
#include "bench/support/card_ui.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/CommandersLogic/UI/commanders_logic_ui_library.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "tests/support/base/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace commander_cards_bench {
namespace {

using gameAPI::Commander;
namespace lib = commanders_logic::ui::lib;

constexpr int kCards = 100;
constexpr int kTiers = static_cast<int>(Commander::Tier::Num);
const Commander::Name kKinds[] = {Commander::Name::GZhukov, Commander::Name::ERommel};
const std::vector<std::string> kAtlases = {"ui_library", "commanders"};

double gCardSeconds = 0.0;
double gElementsPerCard = 0.0;

void installConfig(unsigned index, const char* name) {
    std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    config::set(index, plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size())), nullptr);
}

int countElements(const UIElement* elem) {
    int count = 1;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

struct CardWorld : bench_support::GameContextWorld {
    CardWorld() {
        for (auto [index, name] :
             {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"}, std::pair{65u, "units_stats"},
              std::pair{14u, "commanders_config"}, std::pair{16u, "commanders_stats"}})
            installConfig(index, name);
        gameAPI::Unit::initSystem(100);
        Commander::initSystem(500);
        bench_support::startCardUi(kAtlases);
    }
    ~CardWorld() {
        bench_support::stopCardUi(kAtlases);
    }
};

CardWorld& world() {
    return bench_support::soleWorld<CardWorld>();
}

void BM_CommanderCards(benchmark::State& state) {
    world();
    double total = 0.0;
    int elements = 0;
    for (auto _ : state) {
        std::vector<UIElement*> cards;
        cards.reserve(kCards);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCards; ++i)
            cards.push_back(lib::_card(
                lib::CommanderInfo(kKinds[i % 2], static_cast<Commander::Tier>(i * 7 % kTiers), 10), true,
                glm::vec2(0.0f), 1.0f));
        total += bench_support::secondsSince(start);
        elements = 0;
        for (UIElement* card : cards) {
            elements += countElements(card);
            card->destroy();
        }
    }
    gCardSeconds = bench_support::perIteration(state, total);
    gElementsPerCard = double(elements) / kCards;
    state.counters["ms_per_100"] = gCardSeconds * 1000.0;
    state.counters["elements_per_card"] = gElementsPerCard;
}

void BM_PlainElements(benchmark::State& state) {
    world();
    const int perCard = gElementsPerCard > 0.0 ? int(gElementsPerCard + 0.5) : 20;
    double total = 0.0;
    for (auto _ : state) {
        std::vector<UIElement*> roots;
        roots.reserve(kCards);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCards; ++i) {
            UIElement* root = UIElement::create("Card", true);
            for (int e = 1; e < perCard; ++e)
                root->addChild(UIElement::create("Child", true));
            roots.push_back(root);
        }
        total += bench_support::secondsSince(start);
        for (UIElement* root : roots)
            root->destroy();
    }
    const double seconds = bench_support::perIteration(state, total);
    state.counters["ms_per_100"] = seconds * 1000.0;
    state.counters["elements_per_card"] = perCard;
    if (seconds > 0.0 && gCardSeconds > 0.0)
        state.counters["cards_vs_plain"] = gCardSeconds / seconds;
}

BENCHMARK(BM_CommanderCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainElements)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace commander_cards_bench
