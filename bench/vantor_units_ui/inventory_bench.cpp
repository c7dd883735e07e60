// The units inventory's list build on the started engine and game context,
// over owners of 100, 500 and 2,000 units made in code:
//   BM_SelectTab/n     `_onSelectTab` of the units tab, all units, with the
//                      power calls, the elements under the list and the cards
//                      built (the rows in view) per build;
//   BM_SortKeysOnce/n  its peer for the order: each unit's keys computed once
//                      into a vector, then sorted (decorate, sort, undecorate);
//                      counter vs_select = the select's time / this;
//   BM_EagerCards/n    its peer for the cards: every unit's card built at
//                      once, as a list that made every row would;
//                      counter vs_select = this / the select's time;
//   BM_Fling/500       frames (the scroll step, update and draw) while the
//                      list scrolls from top to bottom over 500 units in 120
//                      frames, rows built as they come into view: frame p50,
//                      p95 and worst;
//   BM_FlingPlain/500  its peer: the same fling over 500 plain elements of
//                      the cards' size and places in a static scroller;
//                      counter vs_plain = the fling's p50 / this one's.
// Run from the source tree, whose data folder has the placeholder atlases and
// whose test fixtures have the configs.
//
// Measured on one quiet core in the Release build, processor time, both
// peers in the same run: the select takes 0.072, 0.094 and 0.27 ms at 100,
// 500 and 2,000 units, with one power call per unit, 21 cards in view and
// 383, 362 and 362 elements under the list, the same at any length: a build
// over the last one keeps the cards whose look stays and the upgrade list
// while what it reads stays; the keys sorted once take 0.004, 0.016 and
// 0.15 ms (vs_select 20, 5.8 and 1.8); every card built at once takes 2.3, 12
// and 51 ms (vs_select 32, 121 and 192). The fling over 500 units runs at
// p50 2.2, p95 2.6 and worst 2.6 ms a frame, its rows' building included,
// against 0.06, 0.08 and 0.10 ms over plain elements (vs_plain 37).
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/units_owner.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/library/ui_library_scrollers.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_tools.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace inventory_bench {
namespace {

using gameAPI::Unit;
using units_logic::ui::UnitsInventoryPopup;

constexpr int64_t kNow = 1767744000;
std::map<int64_t, double> gSelectSeconds;

void installConfigs() {
    for (auto [index, name] :
         {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"}, std::pair{65u, "units_stats"},
          std::pair{14u, "commanders_config"}, std::pair{16u, "commanders_stats"}})
        bench_support::installFixture(index, name);
}

// `count` units of five kinds over tiers 0 to 9 and levels 1 to 60.
std::string envelope(uint32_t count) {
    return bench_support::envelopeOf(bench_support::unitsOwner(count).SerializeAsString(),
                                     static_cast<int32_t>(kNow));
}

// The features take their slots before the context is made.
struct Registered {
    Registered() {
        units_logic::api::UnitsLogic::registerFeature();
        commanders_logic::api::CommandersLogic::registerFeature();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        units_logic::ui::registerInventoryPopup();
        installConfigs();
        Unit::initSystem(100000);
        startWorld();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        startUi({"ui_library", "units_ui", "commanders", "units_inventory"});
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        SSISpriteTransparentRT::shutdown();
        SSISpriteBlur::shutdown();
    }

    // The popup over an owner of `count` units, its opening effect ended;
    // null when it cannot be had.
    UnitsInventoryPopup* open(uint32_t count) {
        page_manager::closePopups(true, true);
        if (entered())
            gameAPI::context::stop();
        enter(envelope(count));
        if (!entered() || PlayerProfile::getUnitsInventory().getUnits().size() != count)
            return nullptr;
        PopupPage::show(UnitsInventoryPopup::getPageName(), nullptr);
        for (int i = 0; i < 60; ++i)
            frame();
        return page_manager::getPopupsCount()
                   ? dynamic_cast<UnitsInventoryPopup*>(page_manager::getPopup(0, true))
                   : nullptr;
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

int countElements(const UIElement* elem) {
    int count = 1;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countElements(child);
    return count;
}

// The list's items are its head and rows; the cards sit in them.
int countBuiltCards(const UIElement* container) {
    int built = 0;
    for (const UIElement* item = container->getFirstChild(); item; item = item->getNext())
        for (const UIElement* card = item->getFirstChild(); card; card = card->getNext())
            built += card->findChild("UnitCard") != nullptr;
    return built;
}

UIElement* listElem(UnitsInventoryPopup* popup) {
    return popup->getRoot()->getChildByPath("Screen.Skin.Paper.Scroller");
}

// The inventory over as many units as the run's argument, or null after
// the run is skipped.
UnitsInventoryPopup* openOrSkip(benchmark::State& state) {
    UnitsInventoryPopup* popup = game().open(static_cast<uint32_t>(state.range(0)));
    if (!popup)
        state.SkipWithError("the inventory did not open over the owner");
    return popup;
}

std::vector<std::shared_ptr<Unit>> allUnits() {
    return PlayerProfile::getUnitsInventory().getUnitsIf([](const std::shared_ptr<Unit>&) { return true; });
}

void BM_SelectTab(benchmark::State& state) {
    const auto count = static_cast<uint32_t>(state.range(0));
    UnitsInventoryPopup* popup = openOrSkip(state);
    if (!popup)
        return;
    int64_t powerCalls = 0;
    popup->setPowerOf(
        [&powerCalls](const Unit& unit) {
            ++powerCalls;
            return units_logic::ui::currentPower(unit);
        },
        [&powerCalls](const gameAPI::Commander& commander) {
            ++powerCalls;
            return units_logic::ui::currentPower(commander);
        });
    // Processor time, not wall time: the machine may be busy.
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        popup->_onSelectTab(units_logic::ui::lib::UnitsFilterType::All);
        total += std::clock() - start;
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    gSelectSeconds[count] = seconds;
    const UIElement* container = listElem(popup)->findProp<UIPDynamicScroller>()->getContainer();
    state.counters["select_ms"] = seconds * 1000.0;
    state.counters["power_calls"] = double(powerCalls) / double(state.iterations());
    state.counters["elements"] = countElements(container);
    state.counters["cards_built"] = countBuiltCards(container);
    bench_support::stopSoleWorldAtExit();
}

// The units order with each unit's keys read once.
void BM_SortKeysOnce(benchmark::State& state) {
    const auto count = static_cast<uint32_t>(state.range(0));
    if (!openOrSkip(state))
        return;
    const std::vector<std::shared_ptr<Unit>> units = allUnits();
    using Keys = std::tuple<uint32_t, Unit::Tier, Unit::Name, uint32_t, uint32_t>;
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        std::vector<std::pair<Keys, Unit*>> decorated;
        decorated.reserve(units.size());
        for (const std::shared_ptr<Unit>& unit : units)
            decorated.push_back({Keys{unit->getPower(0, Unit::Tier::Num), unit->getTier(), unit->getName(),
                                      unit->getLevel(), ~unit->getUID()},
                                 unit.get()});
        std::sort(decorated.begin(), decorated.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Unit*> sorted;
        sorted.reserve(decorated.size());
        for (const auto& entry : decorated)
            sorted.push_back(entry.second);
        benchmark::DoNotOptimize(sorted.data());
        total += std::clock() - start;
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    state.counters["sort_ms"] = seconds * 1000.0;
    if (gSelectSeconds.count(count) && seconds > 0.0)
        state.counters["vs_select"] = gSelectSeconds[count] / seconds;
    bench_support::stopSoleWorldAtExit();
}

// Every card built at once, as the list would without on-demand building.
void BM_EagerCards(benchmark::State& state) {
    const auto count = static_cast<uint32_t>(state.range(0));
    if (!openOrSkip(state))
        return;
    const std::vector<std::shared_ptr<Unit>> units = allUnits();
    std::clock_t total = 0;
    int elements = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        std::vector<UIElement*> cards;
        cards.reserve(units.size());
        for (const std::shared_ptr<Unit>& unit : units)
            cards.push_back(units_logic::ui::lib::card(unit.get(), true, 0.36f, glm::vec2(0.0f)));
        total += std::clock() - start;
        elements = 0;
        for (UIElement* card : cards) {
            elements += countElements(card);
            card->destroy();
        }
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    state.counters["eager_ms"] = seconds * 1000.0;
    state.counters["elements"] = elements;
    if (gSelectSeconds.count(count) && gSelectSeconds[count] > 0.0)
        state.counters["vs_select"] = seconds / gSelectSeconds[count];
    bench_support::stopSoleWorldAtExit();
}

// A static scroller in the list's place holding a plain element of the
// cards' size at each card's place, the list hidden.
UIPScroller* plainList(UnitsInventoryPopup* popup, size_t count) {
    UIElement* list = listElem(popup);
    list->setHidden(true, 0);
    UIElement* plain = ui_lib::scroller::createVertical("PlainScroller", list->getSize(), list->getPos());
    list->getParent()->addChild(plain);
    UIPScroller* scroller = plain->getProp<UIPScroller>();
    const glm::vec2 size = units_logic::ui::lib::CARD_SIZE * 0.36f;
    for (size_t k = 0; k < count; ++k) {
        UIElement* elem = ui_lib::empty::create(size, glm::vec2(0.0f));
        ui_tools::setAlign(elem, UIElement::Align::TopLeft);
        scroller->addElement(elem);
        elem->setPos({84.0f + 115.0f * float(k % 7), 82.0f + 151.0f * float(k / 7)}, true);
    }
    scroller->updateContent();
    return scroller;
}

double gFlingP50 = 0.0;

void fling(benchmark::State& state, bool plain) {
    // The smoke run's fling still crosses the whole list, in longer strides.
    const int kFrames = bench_support::bySmoke(120, 12);
    UnitsInventoryPopup* popup = openOrSkip(state);
    if (!popup)
        return;
    UIPScroller* plainScroller = plain ? plainList(popup, static_cast<size_t>(state.range(0))) : nullptr;
    // The view's top at the list's end: the list as far down as it goes.
    popup->scrollListTo(1.0e9f);
    const float step = popup->getScrollTop() / float(kFrames);
    UIPDynamicScroller* list = listElem(popup)->findProp<UIPDynamicScroller>();
    // Each frame's step is timed with it: the rows that come into view are
    // built in it.
    const auto scrollTo = [&](int frame) {
        if (plainScroller)
            plainScroller->setScrollPercent(100 * frame / kFrames);
        else if (frame == 0)
            popup->scrollListTo(0.0f);
        else
            list->scrollForced({0.0f, step});
    };
    std::vector<double> frames;
    for (auto _ : state) {
        scrollTo(0);
        game().frame();
        for (int i = 1; i <= kFrames; ++i) {
            const std::clock_t start = std::clock();
            scrollTo(i);
            game().frame();
            frames.push_back(double(std::clock() - start) / CLOCKS_PER_SEC * 1000.0);
        }
    }
    std::sort(frames.begin(), frames.end());
    const double p50 = frames[frames.size() / 2];
    state.counters["frame_p50_ms"] = p50;
    state.counters["frame_p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["frame_worst_ms"] = frames.back();
    if (!plain)
        gFlingP50 = p50;
    else if (p50 > 0.0 && gFlingP50 > 0.0)
        state.counters["vs_plain"] = gFlingP50 / p50;
    bench_support::stopSoleWorldAtExit();
}

void BM_Fling(benchmark::State& state) {
    fling(state, false);
}

void BM_FlingPlain(benchmark::State& state) {
    fling(state, true);
}

BENCHMARK(BM_SelectTab)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(bench_support::bySmoke(20, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortKeysOnce)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(bench_support::bySmoke(20, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fling)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlingPlain)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EagerCards)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(bench_support::bySmoke(5, 1))
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace inventory_bench
