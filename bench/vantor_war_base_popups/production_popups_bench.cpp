// The arsenal's tier chances: one tier's chance read from a 111-entry
// dictionary (each read sums the whole dictionary), against the same answer
// from sums taken once; and opening the chances popup, which reads all 111
// tiers, through its first frame, reported against the 16.7 ms frame.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Features/WarBase/Api/Buildings/ArsenalBuilding.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/Popups/ProductionAndModify/ProductionChancePopup.h"
#include "sources/Features/WarBase/UI/Popups/war_base_misc_popups.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace production_popups_bench {
namespace {

namespace context = gameAPI::context;
using gameAPI::Equip;
using war_base::api::ArsenalBuilding;

constexpr int64_t kNow = 1767744000;
constexpr unsigned kLevel = 1;
// The typical base's arsenal.
constexpr unsigned int kArsenal = 6;
constexpr int kTiers = static_cast<int>(Equip::Tier::Num);
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr const char* kAtlases[] = {"ui_library", "economy", "warbase_popups"};

// Every tier gets a weight at the arsenal's level: 111 entries.
bool fillChances() {
    plist::Elem chances = plist::Elem(config::get(69))
                              .getElem("arsenal")
                              .getElemAt(kLevel)
                              .getElem("equipment_tier_drop_chances");
    if (!chances.isValid())
        return false;
    for (int tier = 0; tier < kTiers; ++tier) {
        const char* name = Equip::tierToString(static_cast<Equip::Tier>(tier));
        chances.removeElem(name);
        chances.addInt(name, 1 + tier % 7);
    }
    return chances.getNumElems() == static_cast<unsigned>(kTiers);
}

struct Game : bench_support::WarBaseWorld {
    Game() {
        war_base::api::WarBase::registerFeature();
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        war_base::ui::registerMiscPopups();
        enter(bench_support::typicalBaseEnvelope(kNow));
        filled = entered() && fillChances();
    }
    ~Game() {
        page_manager::shutdown();
        context::stop();
        stopUi();
        war_base::api::WarBase::registerFeature(false);
    }
    bool filled = false;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

void BM_TierChance(benchmark::State& state) {
    if (!game().filled) {
        state.SkipWithError("no chances to read");
        return;
    }
    int tier = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ArsenalBuilding::getTierDropChance(kLevel, static_cast<Equip::Tier>(tier)));
        tier = (tier + 1) % kTiers;
    }
}
BENCHMARK(BM_TierChance);

// Peer: the sum and the weights read once, then each chance computed from them.
void BM_TierChancePresummed(benchmark::State& state) {
    if (!game().filled) {
        state.SkipWithError("no chances to read");
        return;
    }
    const plist::Elem chances = plist::Elem(config::get(69))
                                    .getElem("arsenal")
                                    .getElemAt(kLevel)
                                    .getElem("equipment_tier_drop_chances");
    float sum = 0;
    std::map<int, float> weights;
    for (int tier = 0; tier < kTiers; ++tier) {
        weights[tier] = chances.getElem(Equip::tierToString(static_cast<Equip::Tier>(tier))).getFloat(0);
        sum += weights[tier];
    }
    int tier = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<unsigned>(static_cast<double>(weights[tier]) / sum * 10000.0));
        tier = (tier + 1) % kTiers;
    }
}
BENCHMARK(BM_TierChancePresummed);

// Opening the chances popup through its first frame, then closing it at once.
void BM_ProductionPopupShow(benchmark::State& state) {
    if (!game().filled) {
        state.SkipWithError("no chances to read");
        return;
    }
    double shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PopupPage::show(war_base::ui::ProductionChancePopup::getPageName(), Page::Params(kArsenal), nullptr);
        game().frame();
        shown += bench_support::secondsSince(start);
        state.PauseTiming();
        if (auto* popup = dynamic_cast<PopupPage*>(page_manager::getPopup(0, true)))
            popup->closeImmediately();
        game().frame();
        state.ResumeTiming();
    }
    const double ms = bench_support::perIteration(state, shown) * 1000.0;
    state.counters["show_ms"] = ms;
    state.counters["of_frame"] = ms / kFrameMs;
}
BENCHMARK(BM_ProductionPopupShow)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace production_popups_bench
