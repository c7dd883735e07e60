// The base's main-loop popups over the war base page of the typical base, on
// the started engine and game context. BM_MainLoopPopupShow: one popup from its show
// through its first frame, for the four popups, against the 16.7 ms frame
// (frames over budget counted). BM_HQLevelUpBurst: event 171 of the
// headquarters with the upgrade popup open, which rebuilds its content; peer
// in the same run: the same content's element tree made with empty texts.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "bench/support/bench_timing.h"
#include "bench/support/sole_world.h"
#include "bench/support/ui_tree_copy.h"
#include "bench/support/war_base_world.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/WarBase/Api/WarBase.h"
#include "sources/Features/WarBase/UI/BuildingUpgradePopup.h"
#include "sources/Features/WarBase/UI/Pages/WarBasePage.h"
#include "sources/Features/WarBase/UI/Pages/war_base_pages.h"
#include "sources/Features/WarBase/UI/Popups/main_loop_popups.h"
#include "sources/Tools/UI/library/ui_library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace main_loop_popups_bench {
namespace {

namespace context = gameAPI::context;
using war_base::api::Building;
using war_base::api::WarBase;
using war_base::ui::BuildingUpgradePopup;

constexpr int64_t kNow = 1767744000;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr const char* kAtlases[] = {"ui_library", "economy", "warbase_hud", "warbase_main_popups"};

struct Registered {
    Registered() {
        WarBase::registerFeature();
        war_base::ui::registerPages();
        war_base::ui::registerMainLoopPopups();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        startWorld();
        startUi({std::begin(kAtlases), std::end(kAtlases)});
        enter(bench_support::typicalBaseEnvelope(kNow));
        if (!entered())
            return;
        page_manager::gotoPage(war_base::ui::WarBasePage::kPageName, Page::Params());
        for (int i = 0; i < 60; ++i)
            frame();
    }
    ~Game() {
        page_manager::shutdown();
        context::stop();
        stopUi();
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// The lowest generating building that is not the headquarters and can be
// upgraded: the upgrade popup's subject.
Building* upgradable() {
    for (Building* building : WarBase::get()->getAllBuildings())
        if (building->getType() != Building::Type::Headquarters && building->getLevel() > 0 &&
            building->getLevel() < Building::getMaxLevel(building->getType()))
            return building;
    return nullptr;
}

Page::Params paramsOf(int popup, Building* building) {
    switch (popup) {
    case 0:
        return Page::Params(BuildingUpgradePopup::PopupParam{BuildingUpgradePopup::Mode::Upgrade,
                                                             building->getType(), building->getId()});
    case 1:
        return Page::Params(true);
    case 2:
        return Page::Params(5u);
    default:
        return Page::Params();
    }
}

constexpr const char* kPopups[] = {"BuildingUpgradePopup", "BuildersAreBusyPopup", "BuildingsShopPopup",
                                   "CollectResourcesPopup"};

void BM_MainLoopPopupShow(benchmark::State& state) {
    Building* building = game().entered() ? upgradable() : nullptr;
    if (!building) {
        state.SkipWithError("the war base did not enter");
        return;
    }
    const int popup = static_cast<int>(state.range(0));
    state.SetLabel(kPopups[popup]);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PopupPage::show(kPopups[popup], paramsOf(popup, building), nullptr);
        game().frame();
        times.push_back(bench_support::secondsSince(start) * 1000.0);
        state.PauseTiming();
        page_manager::closePopups(true, true);
        game().frame();
        state.ResumeTiming();
    }
    double worst = 0.0;
    int over = 0;
    for (double ms : times) {
        worst = std::max(worst, ms);
        over += ms > kFrameBudgetMs;
    }
    state.counters["worst_ms"] = worst;
    state.counters["frames_over_budget"] = over;
    state.counters["budget_ratio"] = worst / kFrameBudgetMs;
}
BENCHMARK(BM_MainLoopPopupShow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The upgrade popup open over the base, shown for `building`.
BuildingUpgradePopup* openUpgrade(Building* building) {
    page_manager::closePopups(true, true);
    PopupPage::show(kPopups[0], paramsOf(0, building), nullptr);
    for (int i = 0; i < 30; ++i)
        game().frame();
    return dynamic_cast<BuildingUpgradePopup*>(page_manager::getPopup(0, true));
}

void BM_HQLevelUpBurst(benchmark::State& state) {
    Building* building = game().entered() ? upgradable() : nullptr;
    BuildingUpgradePopup* popup = building ? openUpgrade(building) : nullptr;
    Building* hq = popup ? WarBase::get()->getHQ() : nullptr;
    if (!hq) {
        state.SkipWithError("the upgrade popup did not open");
        return;
    }
    for (auto _ : state) {
        event::send<game_event::Id::BuildingLevelRose>(hq);
        popup->onBuildingStateChanged(hq->getId());
    }
    size_t elements = 0;
    for (const char* name : {"Header", "Attributes", "Power", "UpgradeInfo"})
        if (const UIElement* part = popup->getRoot()->findChild("Paper")->getChild(name))
            elements += bench_support::countElements(part);
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_HQLevelUpBurst)->Unit(benchmark::kMicrosecond);

// Peer: the parts the rise rebuilds (header, attributes, power, upgrade
// information), made again on the paper with every text empty.
void BM_HQLevelUpBurstEmptyTexts(benchmark::State& state) {
    Building* building = game().entered() ? upgradable() : nullptr;
    BuildingUpgradePopup* popup = building ? openUpgrade(building) : nullptr;
    UIElement* paper = popup ? popup->getRoot()->findChild("Paper") : nullptr;
    if (!paper) {
        state.SkipWithError("the upgrade popup did not open");
        return;
    }
    std::vector<std::vector<bench_support::TreeNode>> parts;
    size_t elements = 0;
    for (const char* name : {"Header", "Attributes", "Power", "UpgradeInfo"}) {
        if (const UIElement* part = paper->getChild(name)) {
            parts.emplace_back();
            bench_support::captureTree(part, -1, parts.back());
            elements += parts.back().size();
        }
    }
    std::vector<UIElement*> copies;
    for (auto _ : state) {
        for (UIElement* copy : copies)
            copy->destroy();
        copies.clear();
        for (const auto& nodes : parts)
            copies.push_back(bench_support::buildTree(nodes, paper));
    }
    for (UIElement* copy : copies)
        copy->destroy();
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_HQLevelUpBurstEmptyTexts)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace main_loop_popups_bench
