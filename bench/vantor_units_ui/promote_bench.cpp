// The promote popup over an owner of 100 and of 500 units made in code, on the started
// engine and game context, with rare to legendary units rising on two donors
// of their faction:
//   BM_PromoteGridBuild     the units grid rebuilt under the "all" filter;
//   BM_PromoteMasterChange  a master chosen and dropped again, every card's
//                           state refreshed each time;
//   BM_PromoteDonorTap      a donor taken and given back under that master;
//   BM_CandidatesOnce       the peer: the master's candidates and
//                           requirement computed once for each of the two
//                           changes; counters vs_reference = the popup's time
//                           per iteration / this one.
// Processor time per iteration. Run from the source tree, whose data folder
// has the placeholder atlases and whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), 100 units / 500 units: the
// peer takes 0.05 / 0.2 ms; a donor tap and its return 2.7 / 1.4 ms
// (vs_reference 58 / 7), a master chosen and dropped 10 / 53 ms (210 / 240),
// the grid 105 / 600 ms (2300 / 2800): every card is built at once and every
// state refreshed on a master change.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/units_owner.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

using gameAPI::Unit;
using units_logic::ui::PromotePopup;

constexpr int64_t kNow = 1767744000;

// The peer's time per owner size.
std::map<int64_t, double> gReferenceSeconds;

void installConfigs() {
    for (auto [index, name] : {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"},
                               std::pair{65u, "units_stats"}, std::pair{66u, "units_summon"},
                               std::pair{14u, "commanders_config"}, std::pair{16u, "commanders_stats"}})
        bench_support::installFixture(index, name);
    plist::Elem summon(config::get(66));
    summon.removeElem("units_fuse_settings");
    plist::Elem fuse = summon.addDict("units_fuse_settings");
    for (const char* tier : {"rare", "epic", "legendary"}) {
        plist::Elem entry = fuse.addDict(tier);
        entry.addString("tier", tier);
        entry.addInt("count", 2);
    }
}

std::string envelope(uint32_t units) {
    return bench_support::envelopeOf(bench_support::unitsOwner(units).SerializeAsString(),
                                     static_cast<int32_t>(kNow));
}

struct Registered {
    Registered() {
        units_logic::api::UnitsLogic::registerFeature();
        commanders_logic::api::CommandersLogic::registerFeature();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    explicit Game(uint32_t units) : mUnits(units) {
        units_logic::ui::keepPromotePopup();
        installConfigs();
        Unit::initSystem(100000);
        startWorld();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        startUi({"ui_library", "units_ui", "commanders", "units_promote"});
        enter(envelope(units));
        PromotePopup::testing::resetHintCheck();
        // The start hint is spent: the measured choices build none.
        if (gameAPI::Feature* units = units_logic::api::UnitsLogic::get())
            units->setSavedArray({1, 2, 3}, "hint_uids", "arsenal");
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        SSISpriteTransparentRT::shutdown();
        SSISpriteBlur::shutdown();
    }

    // The popup on the units tab without a master; null when it cannot open.
    PromotePopup* open() {
        page_manager::closePopups(true, true);
        if (!entered() || !PopupPage::show(PromotePopup::getPageName(), nullptr))
            return nullptr;
        for (int i = 0; i < 60; ++i)
            frame();
        return page_manager::getPopupsCount() ? dynamic_cast<PromotePopup*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    // A unit with at least one candidate donor, and that donor.
    std::pair<uint32_t, uint32_t> masterAndDonor() const {
        const units_logic::api::UnitRisingLogic* logic = units_logic::api::getUnitRisingLogic();
        for (uint32_t uid = 1; logic && uid <= mUnits; ++uid)
            if (logic->isRisable(uid))
                for (const uint32_t donor : logic->getDonorCandidates(uid))
                    if (!PlayerProfile::getUnit(donor, false)->isLocked())
                        return {uid, donor};
        return {0, 0};
    }

    const uint32_t mUnits;
};

std::unique_ptr<Game>& gameHolder() {
    static std::unique_ptr<Game> held;
    return held;
}

// The game over the benchmark's owner size; another size enters a new owner.
Game& game(const benchmark::State& state) {
    const auto units = static_cast<uint32_t>(state.range(0));
    if (gameHolder() && gameHolder()->mUnits != units)
        gameHolder().reset();
    if (!gameHolder())
        gameHolder() = std::make_unique<Game>(units);
    return *gameHolder();
}

void stopGameAtExit() {
    std::atexit([] { gameHolder().reset(); });
}

template <class Step> double timed(benchmark::State& state, Step step) {
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        step();
        total += std::clock() - start;
    }
    return bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
}

void report(benchmark::State& state, double seconds) {
    state.counters["ms"] = seconds * 1000.0;
    if (const auto reference = gReferenceSeconds.find(state.range(0));
        reference != gReferenceSeconds.end() && reference->second > 0.0)
        state.counters["vs_reference"] = seconds / reference->second;
}

void BM_CandidatesOnce(benchmark::State& state) {
    const std::pair<uint32_t, uint32_t> chosen = game(state).masterAndDonor();
    const uint32_t master = chosen.first;
    const units_logic::api::UnitRisingLogic* logic = units_logic::api::getUnitRisingLogic();
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(master, false);
    if (!logic || !unit || !chosen.second) {
        state.SkipWithError("no unit with a donor");
        return;
    }
    const double seconds = timed(state, [&] {
        for (int change = 0; change < 2; ++change) {
            benchmark::DoNotOptimize(logic->getDonorCandidates(master));
            benchmark::DoNotOptimize(
                units_logic::api::UnitRisingLogic::getDonorsRequirement(unit->getName(), unit->getTier()));
        }
    });
    gReferenceSeconds[state.range(0)] = seconds;
    state.counters["ms"] = seconds * 1000.0;
    stopGameAtExit();
}

void BM_PromoteGridBuild(benchmark::State& state) {
    PromotePopup* popup = game(state).open();
    if (!popup) {
        state.SkipWithError("the popup did not open");
        return;
    }
    report(state,
           timed(state, [popup] { popup->_onSelectFilter(units_logic::ui::lib::UnitsFilterType::All); }));
    stopGameAtExit();
}

void BM_PromoteMasterChange(benchmark::State& state) {
    Game& running = game(state);
    PromotePopup* popup = running.open();
    const uint32_t master = running.masterAndDonor().first;
    if (!popup || !master) {
        state.SkipWithError("no popup or no master");
        return;
    }
    report(state, timed(state, [popup, master] {
               popup->_onSelectItem(master);
               popup->_onSelectItem(master);
           }));
    stopGameAtExit();
}

void BM_PromoteDonorTap(benchmark::State& state) {
    Game& running = game(state);
    PromotePopup* popup = running.open();
    const std::pair<uint32_t, uint32_t> chosen = running.masterAndDonor();
    const uint32_t master = chosen.first;
    const uint32_t donor = chosen.second;
    if (!popup || !master) {
        state.SkipWithError("no popup or no master");
        return;
    }
    popup->_onSelectItem(master);
    report(state, timed(state, [popup, donor] {
               popup->_onSelectItem(donor);
               popup->_onSelectItem(donor);
           }));
    stopGameAtExit();
}

BENCHMARK(BM_CandidatesOnce)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(bench_support::bySmoke(40, 3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoteGridBuild)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(bench_support::bySmoke(10, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoteMasterChange)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(bench_support::bySmoke(20, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoteDonorTap)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(bench_support::bySmoke(40, 3))
    ->Unit(benchmark::kMillisecond);

} // namespace
