// The idle quests popups' rebuilds on the started engine and game context,
// over an owner of n units and 10 quests not started (or as many as given):
//   BM_CreateContent/500   the list popup's `_createContent` (the idle safe's
//                          change rebuilds it): the level, the safe panel and
//                          the 10 rows;
//   BM_OneCardUpdate/100   the peer of a tap: one list card's look changed in
//                          place (its marker, blocked or freed);
//   BM_Tap/n/q             a tap on the start popup's first unit card, which
//                          picks or drops the unit, rebuilds the slots and
//                          restyles the list's cards of its kind; the touch
//                          goes through the popup's tree as a finger's would.
//                          Counter tap_vs_card = its time over the peer's;
//   BM_DecorateSort/n      the same n units sorted by keys read once into a
//                          side array (decorate, sort, undecorate), what a
//                          rebuild of the list would at least cost. Counter
//                          tap_vs_sort = BM_Tap's time over this one's.
// Run from the source tree, whose data folder has the placeholder atlases and
// whose test fixtures have the configs.
//
// Measured in a Release build on one core of the shared development machine:
// a tap took 297 us, 3.8 ms, 3.1 ms and 24 ms at 10, 100 (10 and 100 quests)
// and 500 units while it rebuilt the whole list; in place it takes 27, 103,
// 102 and 506 us, against 0.5 to 0.9 us for one card's update. What still
// grows with the units is the touch's walk over the list's elements, not the
// cards' update.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/smoke_size.h"
#include "bench/support/sole_world.h"
#include "bench/support/units_owner.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Features/IdleQuests/Api/IdleQuestsLogic.h"
#include "sources/Features/IdleQuests/UI/IdleQuestsPopup.h"
#include "sources/Features/IdleQuests/UI/StartIdleQuestPopup.h"
#include "sources/Features/RewardsLogic/Api/SafeBox.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "tests/support/engine/touches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace start_popup_bench {
namespace {

using gameAPI::UnitsInventory;
using idle_quests::api::IdleQuestsLogic;
using idle_quests::ui::IdleQuestsPopup;
using idle_quests::ui::StartIdleQuestPopup;

constexpr int64_t kNow = 1767744000;
constexpr unsigned kConfig = 43;
constexpr unsigned short kSafeChanged = 203;
constexpr uint32_t kQuests = 10;
// Past the popups' show effects, which hold the input.
constexpr int kShowFrames = 90;

// n units, that many quests of three common units of any faction, and the
// idle safe closed.
proto_vantor::OwnerEnterResponse owner(uint32_t units, uint32_t questCount) {
    proto_vantor::OwnerEnterResponse response = bench_support::unitsOwner(units);
    proto_vantor::IdleQuests* quests = response.mutable_idle_quests();
    quests->set_update_at(static_cast<uint32_t>(kNow + 86400));
    for (uint32_t uid = 1; uid <= questCount; ++uid) {
        proto_vantor::IdleQuest* quest = quests->add_idle_quests();
        quest->set_quest_id(uid);
        quest->set_is_active(true);
        quest->set_duration(3600);
        quest->set_points(5);
        quest->set_units_with_tier(1);
        quest->set_total_units_count(3);
        quest->set_tier_for_units(proto_vantor::COMMON_UNIT);
        quest->set_quest_title("bench_" + std::to_string(uid));
        proto_vantor::rewards::RewardItem* gold = quest->mutable_reward()->add_reward_items();
        gold->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        gold->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
        gold->mutable_resource_info()->set_amount(100 * uid);
    }
    proto_vantor::rewards::VipSafe* safe = response.add_vip_safes();
    safe->set_vip_safe_type(proto_vantor::rewards::IDLE_QUESTS_VIP_SAFE);
    safe->set_is_open(true);
    return response;
}

// The features take their slots before the context is made.
struct Registered {
    Registered() { IdleQuestsLogic::registerFeature(); }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        idle_quests::ui::registerPopups();
        for (auto [index, name] :
             {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"}, std::pair{65u, "units_stats"}})
            bench_support::installFixture(index, name);
        startWorld();
        startUi({"ui_library", "economy", "idle_quests", "vip_ui", "units_ui", "units_inventory"});
        enter(bench_support::envelopeOf(owner(mUnits, mQuests).SerializeAsString(),
                                        static_cast<int32_t>(kNow)));
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
    }

    // The owner entered anew, in a new context, when it holds another number
    // of units or quests.
    bool holding(uint32_t units, uint32_t questCount = kQuests) {
        page_manager::closePopups(true, true);
        frame();
        if (units != mUnits || questCount != mQuests) {
            mUnits = units;
            mQuests = questCount;
            gameAPI::context::stop();
            gameAPI::context::start();
            mHolds = enterOwner(bench_support::envelopeOf(owner(units, questCount).SerializeAsString(),
                                                          static_cast<int32_t>(kNow)));
            frame();
        }
        return entered() && mHolds && IdleQuestsLogic::get() &&
               IdleQuestsLogic::get()->getQuests().size() == questCount &&
               PlayerProfile::getUnitsInventory().getUnits().size() == units;
    }
    template <class T> T* show(const Page::Params& params) {
        PopupPage::show(T::getPageName(), params, nullptr);
        for (int i = 0; i < kShowFrames; ++i)
            frame();
        return dynamic_cast<T*>(page_manager::findPopup(T::getPageName()));
    }

private:
    uint32_t mUnits = 500;
    uint32_t mQuests = kQuests;
    bool mHolds = true;
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

std::map<int64_t, double> gTapSeconds;

void BM_CreateContent(benchmark::State& state) {
    if (!game().holding(uint32_t(state.range(0)))) {
        state.SkipWithError("the owner did not enter with its units and quests");
        return;
    }
    if (!game().show<IdleQuestsPopup>(Page::Params())) {
        state.SkipWithError("the idle quests popup did not open");
        return;
    }
    for (auto _ : state)
        event::sendEvent(kSafeChanged,
                         reinterpret_cast<void*>(uintptr_t(rewards_logic::api::SafeBox::Type::IdleQuests)));
    page_manager::closePopups(true, true);
}
BENCHMARK(BM_CreateContent)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench_support::bySmoke(20, 1));

// The first card of the start popup's unit list.
UIElement* firstCard(StartIdleQuestPopup* popup) {
    UIElement* scroller = popup->getRoot()->findChild("Scroller");
    const UIElement* list = scroller ? scroller->findProp<UIPScroller>()->getContainer() : nullptr;
    for (UIElement* child = list ? list->getFirstChild() : nullptr; child; child = child->getNext())
        if (child->hasProp<UIPCustomData>())
            return child;
    return nullptr;
}

std::map<int64_t, double> gOneCardSeconds;

// The peer of a tap: one list card's look changed in place (its marker shown
// or hidden, the card blocked or freed), over the start popup of n units.
void BM_OneCardUpdate(benchmark::State& state) {
    if (!game().holding(uint32_t(state.range(0)))) {
        state.SkipWithError("the owner did not enter with its units and quests");
        return;
    }
    auto* popup = game().show<StartIdleQuestPopup>(Page::Params(UniParam<1024u>(1u)));
    UIElement* card = popup ? firstCard(popup) : nullptr;
    UIElement* marker = card ? card->getChild("SelectMarker") : nullptr;
    if (!marker) {
        state.SkipWithError("the start popup did not open with its cards");
        return;
    }
    bool picked = false;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        picked = !picked;
        marker->setVisible(picked);
        card->setDisabled(picked, true);
        card->setSaturation(picked ? 0.0f : 1.0f, true);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    gOneCardSeconds[state.range(0)] = seconds / double(state.iterations());
    page_manager::closePopups(true, true);
}
BENCHMARK(BM_OneCardUpdate)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(bench_support::bySmoke(2000, 1));

// Arguments {units, quests}; counter tap_vs_card = the tap's time over one
// card's update.
void BM_Tap(benchmark::State& state) {
    if (!game().holding(uint32_t(state.range(0)), uint32_t(state.range(1)))) {
        state.SkipWithError("the owner did not enter with its units and quests");
        return;
    }
    auto* popup = game().show<StartIdleQuestPopup>(Page::Params(UniParam<1024u>(1u)));
    if (!popup || !firstCard(popup)) {
        state.SkipWithError("the start popup did not open with its cards");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Picks the unit, then drops it on the next iteration.
        test_support::tap(firstCard(popup));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTap = seconds / double(state.iterations());
    if (state.range(1) == kQuests)
        gTapSeconds[state.range(0)] = perTap;
    if (!gOneCardSeconds.empty() && gOneCardSeconds.begin()->second > 0.0)
        state.counters["tap_vs_card"] = perTap / gOneCardSeconds.begin()->second;
    page_manager::closePopups(true, true);
}
BENCHMARK(BM_Tap)
    ->Args({10, kQuests})
    ->Args({100, kQuests})
    ->Args({100, 100})
    ->Args({500, kQuests})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(bench_support::bySmoke(200, 1));

void BM_DecorateSort(benchmark::State& state) {
    if (!game().holding(uint32_t(state.range(0)))) {
        state.SkipWithError("the owner did not enter with its units and quests");
        return;
    }
    std::vector<UnitsInventory::UnitPtr> units;
    for (const auto& unit : PlayerProfile::getUnitsInventory().getUnits())
        units.push_back(unit);
    // Higher tier, kind and level first, then the lower uid, as keys.
    using Key = std::tuple<int, int, int, uint32_t, size_t>;
    std::vector<Key> keys(units.size());
    std::vector<UnitsInventory::UnitPtr> sorted(units.size());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < units.size(); ++i)
            keys[i] = {-int(units[i]->getTier()), -int(units[i]->getName()), -int(units[i]->getLevel()),
                       units[i]->getUID(), i};
        std::sort(keys.begin(), keys.end());
        for (size_t i = 0; i < keys.size(); ++i)
            sorted[i] = units[std::get<4>(keys[i])];
        benchmark::DoNotOptimize(sorted.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perSort = seconds / double(state.iterations());
    if (perSort > 0.0 && gTapSeconds.count(state.range(0)))
        state.counters["tap_vs_sort"] = gTapSeconds[state.range(0)] / perSort;
}
BENCHMARK(BM_DecorateSort)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(bench_support::bySmoke(200, 1));

} // namespace

} // namespace start_popup_bench
