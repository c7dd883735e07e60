// The collection journal's list build on the started engine and game context,
// over an owner of 100 units:
//   BM_CreateContent/t    `_createContent` of tab t (0 units, 1 medals,
//                         2 commanders, 3 scientists), every card built at
//                         once, then the first frame after it (counter
//                         frame_ms) and the entries listed;
//   BM_OnDemandUnitCards  its peer for the units tab: the same 73 unit cards
//                         at the same places, each built by an on-demand
//                         builder when it reaches the screen, and the first
//                         frame after; counter vs_create = the units tab's
//                         build and frame / this one's.
// Run from the source tree, whose data folder has the placeholder atlases and
// whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), processor time, two runs:
// the units tab builds in 35 to 45 ms with a first frame of 7.5 to 8.6 ms,
// medals 19 to 20 ms and 21 to 23 ms, commanders 37 to 40 ms and 16 to
// 17 ms, scientists 7 ms and 11 to 14 ms. The 73 unit cards built on demand
// take 44 to 54 ms with their first frame (vs_create 0.97 to 0.99): with the
// whole grid short of two screens, building on demand saves nothing.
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
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Journal/UnitsJournalPopup.h"
#include "sources/Features/UnitsLogic/UI/units_logic_ui_library.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/props/UIPOnDemandBuilder.h"
#include "sources/Tools/UI/ui_tools.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace journal_bench {
namespace {

using gameAPI::Unit;
using journal_tool::FeatureType;
using units_logic::ui::UnitsJournalPopup;

constexpr int64_t kNow = 1767744000;
constexpr uint32_t kOwnedUnits = 100;
constexpr float kCardScale = 0.42f;
double gUnitsTabSeconds = 0.0;

void installConfigs() {
    for (auto [index, name] : {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"},
                               std::pair{65u, "units_stats"}, std::pair{14u, "commanders_config"},
                               std::pair{16u, "commanders_stats"}, std::pair{17u, "commanders_summon"}})
        bench_support::installFixture(index, name);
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
        units_logic::ui::registerJournalPopup();
        installConfigs();
        Unit::initSystem(100000);
        startWorld();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        startUi({"ui_library", "units_ui", "commanders"});
        enter(bench_support::envelopeOf(bench_support::unitsOwner(kOwnedUnits).SerializeAsString(),
                                        static_cast<int32_t>(kNow)));
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        SSISpriteTransparentRT::shutdown();
        SSISpriteBlur::shutdown();
    }

    // The journal on `tab`, its opening effect ended; null when it cannot be
    // had.
    UnitsJournalPopup* open(FeatureType tab) {
        page_manager::closePopups(true, true);
        if (!entered())
            return nullptr;
        PopupPage::show(UnitsJournalPopup::getPageName(), Page::Params(tab), nullptr);
        for (int i = 0; i < 60; ++i)
            frame();
        return page_manager::getPopupsCount()
                   ? dynamic_cast<UnitsJournalPopup*>(page_manager::getPopup(0, true))
                   : nullptr;
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

UnitsJournalPopup* openOrSkip(benchmark::State& state, FeatureType tab) {
    UnitsJournalPopup* popup = game().open(tab);
    if (!popup)
        state.SkipWithError("the journal did not open");
    return popup;
}

UIPScroller* listOf(const UnitsJournalPopup* popup) {
    return popup->getRoot()->getChildByPath("Screen.Scroller")->findProp<UIPScroller>();
}

void BM_CreateContent(benchmark::State& state) {
    const auto tab = FeatureType(state.range(0));
    UnitsJournalPopup* popup = openOrSkip(state, tab);
    if (!popup)
        return;
    // Processor time, not wall time: the machine may be busy.
    std::clock_t build = 0;
    std::clock_t firstFrame = 0;
    for (auto _ : state) {
        std::clock_t start = std::clock();
        popup->_createContent();
        build += std::clock() - start;
        start = std::clock();
        game().frame();
        firstFrame += std::clock() - start;
    }
    const double buildSeconds = bench_support::perIteration(state, double(build) / CLOCKS_PER_SEC);
    const double frameSeconds = bench_support::perIteration(state, double(firstFrame) / CLOCKS_PER_SEC);
    state.counters["build_ms"] = buildSeconds * 1000.0;
    state.counters["frame_ms"] = frameSeconds * 1000.0;
    state.counters["entries"] = double(popup->getShownIds().size());
    if (tab == FeatureType::Units)
        gUnitsTabSeconds = buildSeconds + frameSeconds;
    bench_support::stopSoleWorldAtExit();
}

// The units tab's holders with their places, each card built by an
// on-demand builder instead of at once.
void BM_OnDemandUnitCards(benchmark::State& state) {
    UnitsJournalPopup* popup = openOrSkip(state, FeatureType::Units);
    if (!popup)
        return;
    struct Place {
        uint32_t id;
        glm::vec2 pos;
        glm::vec2 size;
    };
    std::vector<Place> places;
    UIPScroller* list = listOf(popup);
    for (const UIElement* item = list->getContainer()->getFirstChild(); item; item = item->getNext())
        if (item->getName().data()[0] == 'U')
            places.push_back(
                {uint32_t(std::stoi(item->getName().data() + 1)), item->getPos(), item->getSize()});
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        list->clear(true);
        for (const Place& place : places) {
            UIElement* holder = ui_lib::empty::create(place.size, glm::vec2(0.0f));
            ui_tools::setAlign(holder, UIElement::Align::TopLeft);
            holder->getProp<UIPOnDemandBuilder>()->setBuilder(
                [name = Unit::Name(place.id)](UIElement* owner) {
                    owner->addChild(units_logic::ui::lib::card(units_logic::ui::lib::UnitInfo(name, true),
                                                               false, kCardScale, glm::vec2(0.0f)));
                });
            list->addElement(holder);
            holder->setPos(place.pos, true);
        }
        list->updateContent();
        game().frame();
        total += std::clock() - start;
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    state.counters["on_demand_ms"] = seconds * 1000.0;
    state.counters["cards"] = double(places.size());
    if (seconds > 0.0 && gUnitsTabSeconds > 0.0)
        state.counters["vs_create"] = gUnitsTabSeconds / seconds;
    bench_support::stopSoleWorldAtExit();
}

BENCHMARK(BM_CreateContent)
    ->DenseRange(0, 3)
    ->Iterations(bench_support::bySmoke(10, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnDemandUnitCards)->Iterations(bench_support::bySmoke(10, 1))->Unit(benchmark::kMillisecond);

} // namespace

} // namespace journal_bench
