// A frame (update and draw) of the commander info popup on the started
// engine and game context:
//   BM_InfoPopupFrame/0    the popup just opened, its peer;
//   BM_InfoPopupFrame/300  the popup of a twin commander after a hold of 300
//                          level-ups (a minute of 0.05 s updates, a repeat
//                          every 0.2 s) and 3 s of frames for the last
//                          effects to end;
//                          counter vs_fresh = its frame / the fresh popup's.
// Both report the elements under the popup's root, which the level-up effect
// must not leave behind (its arrows go when they have faded). Run from the
// source tree, whose data folder has the placeholder atlases and whose test
// fixtures have the configs.
//
// Measured on the shared development machine (load about 30 on 8 cores) in
// the sanitized Debug build (-O1, address and undefined-behaviour checks),
// processor time per frame over 200 frames: 19.0 ms fresh against 19.7 ms
// after 300 level-ups (vs_fresh 1.03), 112 elements under the popup in both.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CommandersLogic/Api/CommandersLogic.h"
#include "sources/Features/CommandersLogic/UI/Popups/CommanderInfoPopup.h"
#include "sources/Features/CommandersLogic/UI/Popups/NewCommanderPopup.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Tools/UI/library/ui_library_resources.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace commander_info_popup_bench {
namespace {

namespace api = commanders_logic::api;
using commanders_logic::ui::CommanderInfoPopup;
using gameAPI::Commander;

constexpr int64_t kNow = 1767744000;
// The longest step a frame takes.
constexpr float kHoldStep = 0.05f;
// The protocol numbers tiers from 1: tier 14, which rises to level 320,
// room for the whole hold.
constexpr auto kTier = proto_vantor::CommanderTier(15);
constexpr uint32_t kLevels = 400;
constexpr uint32_t kAcademyType = 10;

double gFreshSeconds = 0.0;

plist::Elem newRoot() {
    return plist::Elem(plist::createElement(plist::tDict, nullptr, nullptr, false));
}

// The fixtures' commander and unit configs for the cards, with a cheap
// price for each of the first 400 levels and no order levels (a new order
// level would end the hold), and an academy that allows them all.
void installConfigs() {
    for (auto [index, name] :
         {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"}, std::pair{65u, "units_stats"},
          std::pair{14u, "commanders_config"}, std::pair{16u, "commanders_stats"}})
        bench_support::installFixture(index, name);
    plist::Elem commanders(config::get(14));
    commanders.removeElem("orders_lvl_up_on_levels");
    commanders.addArray("orders_lvl_up_on_levels");
    commanders.removeElem("upgrade_info");
    plist::Elem prices = commanders.addArray("upgrade_info");
    prices.addDict(nullptr);
    for (uint32_t level = 1; level <= kLevels; ++level) {
        plist::Elem price = prices.addDict(nullptr);
        price.addInt("money", 1);
        price.addInt("commander_exp", 1);
    }
    plist::Elem buildings = newRoot();
    plist::Elem academy = buildings.addArray("military_academy");
    academy.addDict(nullptr).addInt("commander_max_level", 0);
    plist::Elem built = academy.addDict(nullptr);
    built.addInt("commander_max_level", static_cast<int>(kLevels));
    built.addString("commander_max_tier", "ascended_plus_99");
    config::set(69, buildings.get(), nullptr);
}

// Two commanders at level 1, rich in money and commander experience.
std::string envelope() {
    proto_vantor::OwnerEnterResponse response;
    proto_vantor::Commanders* commanders = response.mutable_profile()->mutable_commanders();
    commanders->set_base_uid(100);
    commanders->set_commander_slots(10);
    for (uint32_t uid : {1u, 2u}) {
        proto_vantor::Commander* entry = commanders->add_commanders();
        entry->set_commander_id(uid);
        entry->mutable_info()->set_type(proto_vantor::G_ZHUKOV);
        entry->mutable_info()->set_tier(kTier);
        entry->mutable_info()->set_level(1);
    }
    for (auto type : {proto_vantor::MONEY, proto_vantor::COMMANDER_EXP}) {
        proto_vantor::Resource* resource = response.mutable_profile()->add_resources();
        resource->set_resource_type(type);
        resource->set_amount(uint64_t{1} << 40);
    }
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

// The feature takes its slot before the context is made.
struct Registered {
    Registered() { api::CommandersLogic::registerFeature(); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        commanders_logic::ui::registerPopups();
        installConfigs();
        Commander::initSystem(500);
        startWorld();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        startUi({"ui_library", "commanders", "summon"});
        // The popup's price cells register with the resource watchers: made
        // now, they outlive this world, which drops them as the UI stops.
        ui_lib::resources::_watcherCount();
        enter(envelope());
        if (auto* base = game_test::FakeWarBase::get())
            base->setMaxBuildingLevel(kAcademyType, 1);
        else
            mFailure = "the war base stand-in is missing";
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        SSISpriteTransparentRT::shutdown();
        SSISpriteBlur::shutdown();
    }

    // The info popup on `uid` after holding its upgrade for `levels`
    // level-ups; null (with a reason) when it cannot be had.
    CommanderInfoPopup* openHeld(uint32_t uid, uint32_t levels, const char*& failure) {
        failure = !entered() ? "the commanders did not enter" : mFailure;
        const std::shared_ptr<Commander> shown = PlayerProfile::getCommander(uid, false);
        if (failure || !shown) {
            failure = failure ? failure : "no such commander";
            return nullptr;
        }
        page_manager::closePopups(true, true);
        Commander* plain = shown.get();
        PopupPage::show(CommanderInfoPopup::getPageName(), Page::Params(plain), nullptr);
        for (int i = 0; i < 60; ++i)
            frame();
        auto* popup = page_manager::getPopupsCount()
                          ? dynamic_cast<CommanderInfoPopup*>(page_manager::getPopup(0, true))
                          : nullptr;
        if (!popup) {
            failure = "the popup did not open";
            return nullptr;
        }
        const uint32_t target = shown->getLevel() + levels;
        if (levels > 0) {
            // Updates without drawing: a repeat every fourth one.
            popup->_startHold();
            for (uint32_t i = 0; i < levels * 8 && shown->getLevel() < target; ++i)
                app::update(kHoldStep);
            popup->_stopHold(true);
        }
        if (shown->getLevel() != target) {
            failure = "the hold did not level up as asked";
            return nullptr;
        }
        for (int i = 0; i < 180; ++i)
            frame();
        return popup;
    }

private:
    const char* mFailure = nullptr;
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

void BM_InfoPopupFrame(benchmark::State& state) {
    const auto levels = static_cast<uint32_t>(state.range(0));
    const char* failure = nullptr;
    // A fresh commander for each case: the held one is no longer at level 1.
    CommanderInfoPopup* popup = game().openHeld(levels == 0 ? 1 : 2, levels, failure);
    if (!popup) {
        state.SkipWithError(failure);
        return;
    }
    // Processor time, not wall time: the machine may be busy.
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        game().frame();
        total += std::clock() - start;
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    state.counters["frame_cpu_ms"] = seconds * 1000.0;
    state.counters["elements"] = countElements(popup->getRoot());
    if (levels == 0)
        gFreshSeconds = seconds;
    else if (gFreshSeconds > 0.0)
        state.counters["vs_fresh"] = seconds / gFreshSeconds;
}
// The smoke run's hold still repeats for seconds.
const int kHeldLevels = bench_support::bySmoke(300, 30);
BENCHMARK(BM_InfoPopupFrame)
    ->Arg(0)
    ->Arg(kHeldLevels)
    ->Iterations(bench_support::bySmoke(200, 2))
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace commander_info_popup_bench
