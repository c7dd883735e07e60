// The base defence's grid after a death, beside a peer in the same run:
//   BM_ZULRefreshSlots/N  a grid of N × N cells, every cell holding a unit and
//                         half of them in mergeable pairs, refreshed as a
//                         killed enemy makes the view do: us_per_refresh and
//                         allocs_per_refresh;
//   BM_PlainImagesPeer/N  the same number of image elements, each with one
//                         image child, built into and destroyed from the UI
//                         tree: us_per_refresh, allocs_per_refresh, with
//                         refresh_vs_plain.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "bench/support/allocation_count.h"
#include "bench/support/battle_bench_doubles.h"
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/vantor_battle_view/battle_view_engine.h"
#include "sources/CommonApi/Commanders/Commander.h"
#include "sources/Features/Battle/Api/BattleContext.h"
#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnit.h"
#include "sources/Features/Battle/Api/ZUL/ZULBattlefield.h"
#include "sources/Features/Battle/Api/ZUL/zul_battle_params.h"
#include "sources/Features/Battle/View/ZUL/ZULBattlefieldView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Packs/PacksManager.h"
#include "sources/Tools/UI/library/ui_library.h"
#include "sources/Tools/UI/ui_tools.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace zul_slots_bench {
namespace {

using battle::Team;
using gameAPI::Unit;
using namespace battle::api;

std::map<int64_t, double> gRefreshSeconds;

void installGrid(int size) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                            "<key>base_defense</key><dict><key>grid_format</key><dict><key>x</key><integer>" +
                            std::to_string(size) + "</integer><key>y</key><integer>" + std::to_string(size) +
                            "</integer></dict></dict></dict></plist>";
    config::set(27, plist::loadFromMemory(xml.data(), unsigned(xml.size())), nullptr);
}

gameAPI::Squad squadOf(Unit::Name name, uint32_t uid) {
    Unit model;
    model.init(name, Unit::Tier::Rare, 1, true);
    model.setUID(uid);
    gameAPI::Squad::Records records;
    records.emplace_back(model);
    gameAPI::Squad squad;
    squad.set(std::move(records), gameAPI::Formation({{1u, uid}}, {}), {});
    return squad;
}

// A full grid of `size` × `size` under its view: pairs of a kind side by
// side, every other pair mergeable.
struct Grid {
    explicit Grid(int size) {
        config::init();
        bench_support::installUnitStatsConfig();
        Unit::initSystem(1);
        bench_support::installFixture(3, "battle_abilities_stats");
        bench_support::installFixture(14, "battle_commanders_config");
        bench_support::installFixture(15, "battle_commander_orders");
        bench_support::installFixture(16, "commanders_stats");
        gameAPI::Commander::initSystem(1);
        installGrid(size);
        for (int queue : {Battlefield::kBattleQueue, Battlefield::kPauseQueue, Battlefield::kPauseViewQueue})
            manager.createQueue(queue, {1 << 14, 0.01f, 0.05f, "zul_slots_bench_queue"});
        AttackContext attack;
        attack.ownerSquad = squadOf(Unit::Name::UssrInfantry, 1000);
        attack.enemySquad = squadOf(Unit::Name::Stg44Soldiers, 2000);
        context.load(&feature, attack);
        Battlefield::setDefaultInstance(field);
        field->init(&context, &manager, 180);
        std::vector<ZULGridSlot>& slots = field->getSlots();
        for (unsigned cell = 0; cell < slots.size(); ++cell) {
            Unit model;
            model.init(Unit::Name((cell / 2) % 20), Unit::Tier::Rare, 1, true);
            // Pairs 0, 2, 4, ... share their stars; the others differ.
            const unsigned stars = (cell / 2) % 2 == 0 ? 0 : cell % 2;
            ZULBattleUnit* unit =
                field->_makeUnit(Team::Left, gameAPI::EquippedUnitWithState(model), stars, 0);
            const battle::EventPoint centre =
                zul_getCellPosition(unsigned(slots[cell].getColumn()), unsigned(slots[cell].getRow()));
            unit->setPosition(centre.x, centre.y);
            field->_placeUnit(unit, cell);
        }
        PacksManager::init();
        PacksManager::get()->wantPacks(battle::view::ZULBackground::getPacks());
        PacksManager::get()->applyPackStates(true);
        battle::view::params::init(battle::view::params::kZUL);
        view = new battle::view::ZULBattlefieldView();
        battle::view::setBattlefieldView(view);
        view->onInited();
    }
    ~Grid() {
        battle::view::destroyBattlefieldView();
        PacksManager::get()->unwantPacks(battle::view::ZULBackground::getPacks());
        PacksManager::get()->applyPackStates(false);
        PacksManager::shutdown();
        Battlefield::destroy(field);
        config::shutdown();
    }

    bench_support::QuietFeature feature;
    VaryManager manager;
    BattleContext context;
    ZULBattlefield* field = new ZULBattlefield();
    battle::view::ZULBattlefieldView* view = nullptr;
};

void BM_ZULRefreshSlots(benchmark::State& state) {
    const bench_support::AllocationCounting counting;
    battle_view_bench::StartedEngine engine;
    Grid grid(int(state.range(0)));
    double seconds = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench_support::heapAllocations();
        const auto start = std::chrono::steady_clock::now();
        grid.view->refreshSlots(false);
        seconds += bench_support::secondsSince(start);
        allocations += bench_support::heapAllocations() - before;
    }
    gRefreshSeconds[state.range(0)] = bench_support::perIteration(state, seconds);
    state.counters["us_per_refresh"] = gRefreshSeconds[state.range(0)] * 1e6;
    state.counters["allocs_per_refresh"] =
        double(allocations) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["cells"] = double(grid.view->getSlotViews().size());
}
BENCHMARK(BM_ZULRefreshSlots)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_PlainImagesPeer(benchmark::State& state) {
    const bench_support::AllocationCounting counting;
    battle_view_bench::StartedEngine engine;
    const int cells = int(state.range(0) * state.range(0));
    UIElement* parent = ui_tools::createElem("Peer", 1, UIElement::getScreen(), 0, 0);
    std::vector<UIElement*> built;
    double seconds = 0.0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench_support::heapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (UIElement* element : built)
            element->destroy();
        built.clear();
        for (int i = 0; i < cells; ++i) {
            UIElement* element = ui_lib::image::create("Plain", "zul_slot", {float(i), 0.0f});
            parent->addChild(element);
            element->addChild(ui_lib::image::create("glow", "zul_slot_glow", {0.0f, 0.0f}));
            built.push_back(element);
        }
        seconds += bench_support::secondsSince(start);
        allocations += bench_support::heapAllocations() - before;
    }
    parent->destroy();
    const double peer = bench_support::perIteration(state, seconds);
    state.counters["us_per_refresh"] = peer * 1e6;
    state.counters["allocs_per_refresh"] =
        double(allocations) / double(std::max<int64_t>(1, state.iterations()));
    const auto refresh = gRefreshSeconds.find(state.range(0));
    if (peer > 0.0 && refresh != gRefreshSeconds.end())
        state.counters["refresh_vs_plain"] = refresh->second / peer;
}
BENCHMARK(BM_PlainImagesPeer)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace zul_slots_bench
