// The promote popup over an owner made in code, on the started engine and
// game context: on the units tab with 100 and with 500 units, rare to
// legendary ones rising on two donors of their faction (arguments {units, 0}),
// and on the commanders tab with 150 common commanders of five kinds
// (arguments {0, 150}):
//   BM_PromoteGridBuild     the tab's grid rebuilt under the "all" filter;
//   BM_PromoteMasterChange  a master chosen and dropped again, every card's
//                           state refreshed each time;
//   BM_PromoteDonorTap      a donor taken and given back under that master;
//   BM_CandidatesOnce       the peer: the master's candidates and
//                           requirement (for a commander its open slots)
//                           computed once for each of the two changes;
//                           counters vs_reference = the popup's time per
//                           iteration / this one.
// Processor time per iteration. Run from the source tree, whose data folder
// has the placeholder atlases and whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), 100 units / 500 units: the
// peer takes 0.05 / 0.2 ms; a donor tap and its return 2.7 / 1.4 ms
// (vs_reference 58 / 7), a master chosen and dropped 10 / 53 ms (210 / 240),
// the grid 105 / 600 ms (2300 / 2800): every card is built at once and every
// state refreshed on a master change. 150 commanders: the peer 0.7 ms, a
// donor tap and its return 81 ms (110), a master change 67 ms (91), the grid
// 227 ms (310): a commander donor refreshes every card's state, as the slots
// it fills change which candidates still fit.
//
// In a Release build on one core, 100 units / 500 units / 150 commanders,
// while every card was built: the grid 6.2 / 27 / 7.7 ms, a master change
// 0.24 / 1.16 / 1.17 ms, a donor tap 0.08 / 0.08 / 0.97 ms. With only the
// rows near the view made: the grid 0.99 / 2.7 / 1.45 ms, a master change
// 0.15 / 0.17 / 0.42 ms, a donor tap 0.07 / 0.07 / 0.18 ms; what the grid
// still grows by is the sort's keys of every unit.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/units_owner.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Promote/PromotePopup.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace promote_bench {
namespace {

using gameAPI::Commander;
using gameAPI::Unit;
using units_logic::ui::PromotePopup;

constexpr int64_t kNow = 1767744000;
// The commanders' uids follow the units'.
constexpr uint32_t kFirstCommander = 1001;

// The owner's size: units and commanders.
using OwnerSize = std::pair<uint32_t, uint32_t>;

// The peer's time per owner size.
std::map<OwnerSize, double> gReferenceSeconds;

OwnerSize ownerSize(const benchmark::State& state) {
    return {static_cast<uint32_t>(state.range(0)), static_cast<uint32_t>(state.range(1))};
}

void installConfigs() {
    for (auto [index, name] : {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"},
                               std::pair{65u, "units_stats"}, std::pair{66u, "units_summon"},
                               std::pair{14u, "commanders_config"}, std::pair{16u, "commanders_stats"},
                               std::pair{17u, "commanders_summon"}, std::pair{69u, "war_base_buildings"}})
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

// Units from uid 1, then common commanders of the kinds the fixtures' stats
// describe.
std::string envelope(OwnerSize size) {
    constexpr proto_vantor::CommanderType kKinds[] = {proto_vantor::G_ZHUKOV, proto_vantor::S_BUDYONNY,
                                                      proto_vantor::K_ROKOSSOVSKY, proto_vantor::D_EISENHOWER,
                                                      proto_vantor::E_ROMMEL};
    proto_vantor::OwnerEnterResponse response = bench_support::unitsOwner(size.first);
    proto_vantor::Commanders* commanders = response.mutable_profile()->mutable_commanders();
    commanders->set_base_uid(kFirstCommander + size.second);
    commanders->set_commander_slots(size.second + 10);
    for (uint32_t i = 0; i < size.second; ++i) {
        proto_vantor::Commander* entry = commanders->add_commanders();
        entry->set_commander_id(kFirstCommander + i);
        entry->mutable_info()->set_type(kKinds[i % std::size(kKinds)]);
        entry->mutable_info()->set_tier(proto_vantor::COMMON_COMMANDER);
        entry->mutable_info()->set_level(1 + (i * 7) % 40);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

struct Registered {
    Registered() {
        units_logic::api::UnitsLogic::registerFeature();
        commanders_logic::api::CommandersLogic::registerFeature();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    explicit Game(OwnerSize size) : mSize(size) {
        units_logic::ui::registerPromotePopup();
        installConfigs();
        Unit::initSystem(100000);
        Commander::initSystem(1000);
        startWorld();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        startUi({"ui_library", "units_ui", "commanders", "units_promote"});
        enter(envelope(size));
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

    bool onCommanders() const { return mSize.second > 0; }
    // The popup on the owner's tab without a master; null when it cannot open.
    PromotePopup* open() {
        page_manager::closePopups(true, true);
        const Page::Params tab(PromotePopup::PopupParam{0, onCommanders() ? 1 : 0});
        if (!entered() || !PopupPage::show(PromotePopup::getPageName(), tab, nullptr))
            return nullptr;
        for (int i = 0; i < 60; ++i)
            frame();
        return page_manager::getPopupsCount() ? dynamic_cast<PromotePopup*>(page_manager::getPopup(0, true))
                                              : nullptr;
    }
    // A unit or commander with at least one candidate donor, and that donor.
    std::pair<uint32_t, uint32_t> masterAndDonor() const {
        if (onCommanders()) {
            const commanders_logic::api::CommanderRisingLogic* logic =
                commanders_logic::api::getCommanderRisingLogic();
            for (uint32_t uid = kFirstCommander; logic && uid < kFirstCommander + mSize.second; ++uid)
                if (logic->isRisable(uid, false))
                    for (const uint32_t donor : logic->getDonorCandidates(uid))
                        if (!PlayerProfile::getCommander(donor, false)->isLocked())
                            return {uid, donor};
            return {0, 0};
        }
        const units_logic::api::UnitRisingLogic* logic = units_logic::api::getUnitRisingLogic();
        for (uint32_t uid = 1; logic && uid <= mSize.first; ++uid)
            if (logic->isRisable(uid))
                for (const uint32_t donor : logic->getDonorCandidates(uid))
                    if (!PlayerProfile::getUnit(donor, false)->isLocked())
                        return {uid, donor};
        return {0, 0};
    }

    // A tap on the card of `uid` on the owner's tab.
    void select(PromotePopup* popup, uint32_t uid) const {
        if (onCommanders())
            popup->_onSelectCommander(uid);
        else
            popup->_onSelectItem(uid);
    }

    const OwnerSize mSize;
};

// The game over the benchmark's owner size; another size enters a new owner.
Game& game(const benchmark::State& state) {
    const OwnerSize size = ownerSize(state);
    Game& held = bench_support::soleWorld<Game>(size);
    if (held.mSize == size)
        return held;
    bench_support::stopSoleWorld();
    return bench_support::soleWorld<Game>(size);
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
    if (const auto reference = gReferenceSeconds.find(ownerSize(state));
        reference != gReferenceSeconds.end() && reference->second > 0.0)
        state.counters["vs_reference"] = seconds / reference->second;
}

// The master's candidates and open slots, once for each change.
double commanderCandidatesOnce(benchmark::State& state, uint32_t master) {
    const commanders_logic::api::CommanderRisingLogic* logic =
        commanders_logic::api::getCommanderRisingLogic();
    const std::shared_ptr<Commander> commander = PlayerProfile::getCommander(master, false);
    if (!logic || !commander) {
        state.SkipWithError("no commander with a donor");
        return 0.0;
    }
    using Rising = commanders_logic::api::CommanderRisingLogic;
    return timed(state, [&] {
        for (int change = 0; change < 2; ++change) {
            const Rising::RisingParams params =
                Rising::getRisingParams(commander->getName(), commander->getTier());
            benchmark::DoNotOptimize(logic->getDonorCandidates(master, params));
            benchmark::DoNotOptimize(logic->matchDonors(params, {}));
        }
    });
}

// The master's candidates and requirement, once for each change.
double unitCandidatesOnce(benchmark::State& state, uint32_t master) {
    const units_logic::api::UnitRisingLogic* logic = units_logic::api::getUnitRisingLogic();
    const std::shared_ptr<Unit> unit = PlayerProfile::getUnit(master, false);
    if (!logic || !unit) {
        state.SkipWithError("no unit with a donor");
        return 0.0;
    }
    return timed(state, [&] {
        for (int change = 0; change < 2; ++change) {
            benchmark::DoNotOptimize(logic->getDonorCandidates(master));
            benchmark::DoNotOptimize(
                units_logic::api::UnitRisingLogic::getDonorsRequirement(unit->getName(), unit->getTier()));
        }
    });
}

void BM_CandidatesOnce(benchmark::State& state) {
    Game& running = game(state);
    const std::pair<uint32_t, uint32_t> chosen = running.masterAndDonor();
    if (!chosen.second) {
        state.SkipWithError("no master with a donor");
        return;
    }
    const double seconds = running.onCommanders() ? commanderCandidatesOnce(state, chosen.first)
                                                  : unitCandidatesOnce(state, chosen.first);
    gReferenceSeconds[ownerSize(state)] = seconds;
    state.counters["ms"] = seconds * 1000.0;
    bench_support::stopSoleWorldAtExit();
}

void BM_PromoteGridBuild(benchmark::State& state) {
    PromotePopup* popup = game(state).open();
    if (!popup) {
        state.SkipWithError("the popup did not open");
        return;
    }
    report(state,
           timed(state, [popup] { popup->_onSelectFilter(units_logic::ui::lib::UnitsFilterType::All); }));
    bench_support::stopSoleWorldAtExit();
}

void BM_PromoteMasterChange(benchmark::State& state) {
    Game& running = game(state);
    PromotePopup* popup = running.open();
    const uint32_t master = running.masterAndDonor().first;
    if (!popup || !master) {
        state.SkipWithError("no popup or no master");
        return;
    }
    report(state, timed(state, [&running, popup, master] {
               running.select(popup, master);
               running.select(popup, master);
           }));
    bench_support::stopSoleWorldAtExit();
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
    running.select(popup, master);
    report(state, timed(state, [&running, popup, donor] {
               running.select(popup, donor);
               running.select(popup, donor);
           }));
    bench_support::stopSoleWorldAtExit();
}

BENCHMARK(BM_CandidatesOnce)
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({0, 150})
    ->Iterations(bench_support::bySmoke(40, 3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoteGridBuild)
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({0, 150})
    ->Iterations(bench_support::bySmoke(10, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoteMasterChange)
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({0, 150})
    ->Iterations(bench_support::bySmoke(20, 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoteDonorTap)
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({0, 150})
    ->Iterations(bench_support::bySmoke(40, 3))
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace promote_bench
