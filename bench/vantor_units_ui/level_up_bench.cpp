// One level of a unit on the started engine and game context, over an owner
// of 500 units made in code, as a hold raises them five times a second:
//   BM_LevelUpUnderPopup  `levelUp` by one level with the unit info popup open
//                         on its Stats tab over the units inventory, the
//                         popup's card, bar and effect restarting on the
//                         level's event; 12 frames (a hold's 0.2 s) between
//                         levels, not timed;
//   BM_LevelUpAlone       its peer: the same level with no popup listening;
//                         counter vs_alone = the popup's level / this one.
// Processor time per level. Run from the source tree, whose data folder has
// the placeholder atlases and whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks): a level alone takes
// 0.17 ms; under the popup 3.4 ms (vs_alone 20), well under a frame: the
// card, header and the first phase's row wrappers rebuilt on each event,
// the inventory beneath only marking its refresh.
#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/core/plist/elements.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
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
#include "sources/Features/UnitsLogic/UI/Info/UnitInfoPopup.h"
#include "sources/Features/UnitsLogic/UI/Inventory/UnitsInventoryPopup.h"
#include "sources/PostEffects/SSISpriteBlur.h"
#include "sources/PostEffects/SSISpriteTransparentRT.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

namespace level_up_bench {
namespace {

using gameAPI::Unit;
using units_logic::ui::UnitInfoPopup;

constexpr int64_t kNow = 1767744000;
constexpr uint32_t kUnits = 500;
// A unit of the heaviest tier (unit_tier 1 + (i * 7) % 10 = 9), its levels
// well below its tier's top: the hold never ends at a tier's last level.
constexpr uint32_t kLevelledUid = 2;
constexpr uint32_t kStartLevel = 101;
constexpr int kFramesBetweenLevels = 12;

double gAloneSeconds = 0.0;

void installConfigs() {
    for (auto [index, name] :
         {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"}, std::pair{65u, "units_stats"},
          std::pair{14u, "commanders_config"}, std::pair{16u, "commanders_stats"}})
        bench_support::installFixture(index, name);
    // Every level costs one money; no level waits for the war base.
    plist::Elem units(config::get(56));
    units.removeElem("unit_upgrade_info");
    plist::Elem prices = units.addArray("unit_upgrade_info");
    for (int level = 0; level <= 300; ++level)
        prices.addDict(nullptr).addInt("money", 1);
    units.removeElem("unit_level_limit");
}

std::string envelope() {
    return bench_support::envelopeOf(bench_support::unitsOwner(kUnits).SerializeAsString(),
                                     static_cast<int32_t>(kNow));
}

struct Registered {
    Registered() {
        units_logic::api::UnitsLogic::registerFeature();
        commanders_logic::api::CommandersLogic::registerFeature();
    }
};

struct Game : Registered, bench_support::WarBaseWorld {
    Game() {
        units_logic::ui::registerInventoryPopup();
        units_logic::ui::registerInfoPopups();
        installConfigs();
        Unit::initSystem(100000);
        startWorld();
        SSISpriteBlur::init();
        SSISpriteTransparentRT::init();
        startUi({"ui_library", "units_ui", "commanders", "units_inventory", "units_info", "medal_cards",
                 "units_level_up"});
        enter(envelope());
    }
    ~Game() {
        page_manager::shutdown();
        gameAPI::context::stop();
        stopUi();
        SSISpriteTransparentRT::shutdown();
        SSISpriteBlur::shutdown();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // The unit at its start level with money for every level of the run.
    static std::shared_ptr<Unit> resetUnit() {
        std::shared_ptr<Unit> unit = PlayerProfile::getUnit(kLevelledUid, false);
        if (unit)
            unit->setLevel(kStartLevel);
        PlayerProfile::get().setResourceAmount({gameAPI::resource::Type::Money, 1000000});
        return unit;
    }
    // The inventory, and the info popup of the unit over it on its Stats
    // tab; null when they cannot be had.
    UnitInfoPopup* openOnStats() {
        page_manager::closePopups(true, true);
        const std::shared_ptr<Unit> unit = resetUnit();
        if (!entered() || !unit)
            return nullptr;
        PopupPage::show(units_logic::ui::UnitsInventoryPopup::getPageName(), nullptr);
        frames(60);
        Unit* shown = unit.get();
        PopupPage::show(UnitInfoPopup::getPageName(), Page::Params(shown), nullptr);
        frames(60);
        auto* popup = page_manager::getPopupsCount() == 2
                          ? dynamic_cast<UnitInfoPopup*>(page_manager::getPopup(0, true))
                          : nullptr;
        UIElement* paper = popup ? popup->getRoot()->getChildByPath("Skin.Paper") : nullptr;
        for (UIElement* child = paper ? paper->getFirstChild() : nullptr; child; child = child->getNext())
            if (child->findProp<UIPButton>() && child->getPos() == glm::vec2(331.0f, 187.0f))
                tap(child->getAbsCenter());
        frames(3);
        return popup && popup->getInnerTab() == UnitInfoPopup::InnerTabType::Stats ? popup : nullptr;
    }
    static void tap(const glm::vec2& at) {
        for (const uint32_t kind : {0u, 2u}) {
            InputEvent touch{};
            touch.kind = kind;
            touch.changed.count = 1;
            touch.changed.positions[0] = at;
            touch.all = touch.changed;
            event::send<event::Id::Touches>(&touch);
        }
    }
};

Game& game() {
    return bench_support::soleWorld<Game>();
}

// Levels the unit once per iteration, `frames` frames between levels; the
// processor time of the levels alone.
double levelUps(benchmark::State& state) {
    units_logic::api::UnitLevelUpLogic* logic = units_logic::api::getUnitLevelUpLogic();
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        const bool levelled = logic->levelUp(kLevelledUid, 1);
        total += std::clock() - start;
        if (!levelled) {
            state.SkipWithError("the level-up was refused");
            return 0.0;
        }
        game().frames(kFramesBetweenLevels);
        if (PlayerProfile::getUnit(kLevelledUid, false)->getLevel() >= kStartLevel + 80)
            Game::resetUnit();
    }
    return bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
}

void BM_LevelUpAlone(benchmark::State& state) {
    page_manager::closePopups(true, true);
    game().frames(3);
    if (!Game::resetUnit()) {
        state.SkipWithError("the unit is missing");
        return;
    }
    gAloneSeconds = levelUps(state);
    state.counters["ms"] = gAloneSeconds * 1000.0;
    bench_support::stopSoleWorldAtExit();
}

void BM_LevelUpUnderPopup(benchmark::State& state) {
    if (!game().openOnStats()) {
        state.SkipWithError("the info popup did not open on its Stats tab");
        return;
    }
    const double seconds = levelUps(state);
    state.counters["ms"] = seconds * 1000.0;
    if (gAloneSeconds > 0.0)
        state.counters["vs_alone"] = seconds / gAloneSeconds;
    page_manager::closePopups(true, true);
    bench_support::stopSoleWorldAtExit();
}

BENCHMARK(BM_LevelUpAlone)->Iterations(bench_support::bySmoke(40, 3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelUpUnderPopup)->Iterations(bench_support::bySmoke(40, 3))->Unit(benchmark::kMillisecond);

} // namespace

} // namespace level_up_bench
