// The units inventory's quest target records over an owner of 500 units made
// in code, every tank wearing a piece of equipment and a medal of tiers that
// vary, on the game context (no screen):
//   BM_Record/t      the pick of target type t (0, 7 and 10) as the inventory
//                    makes it, asking the units logic for a unit's item lists
//                    at each comparison; counters: ms and list calls a record;
//   BM_ListsOnce/t   its peer: the same pick with each unit's lists asked
//                    once and kept for the record; counter vs_record = the
//                    record's time / this one's.
// Run from the source tree, whose test fixtures have the configs.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), processor time, 500 units
// of which 300 tanks wear items: type 0 takes 0.25 ms and asks no list;
// types 7 and 10 take 8.5 and 6.4 ms with 1,598 list calls (two filters over
// every unit, then two lists per comparison of the 300 wearers); with the
// lists kept, 0.15, 6.2 and 8.1 ms with 1,000 calls (vs_record 1.7, 1.4 and
// 0.8): keeping the lists saves little, the filters' walk and the powers
// cost most.
#include "bench/support/battle_bench_setup.h"
#include "bench/support/bench_timing.h"
#include "bench/support/game_context_world.h"
#include "bench/support/sole_world.h"
#include "bench/support/units_owner.h"
#include "sources/CommonApi/Equip/Equip.h"
#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/UnitsLogic/Api/UnitsLogic.h"
#include "sources/Features/UnitsLogic/UI/Inventory/units_inventory_targets.h"
#include "sources/Profile/PlayerProfile.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace markers_bench {
namespace {

using gameAPI::Unit;
using units_logic::ui::lib::QuestTarget;
using units_logic::ui::lib::WornList;

constexpr int64_t kNow = 1767744000;
constexpr uint32_t kUnits = 500;
constexpr uint32_t kFirstEquip = 10000;
constexpr uint32_t kFirstMedal = 20000;

std::map<int64_t, double> gRecordSeconds;

std::string envelope() {
    proto_vantor::OwnerEnterResponse response = bench_support::unitsOwner(kUnits);
    response.mutable_summon()->set_current_faction(proto_vantor::USSR);
    return bench_support::envelopeOf(response.SerializeAsString(), static_cast<int32_t>(kNow));
}

// Every tank wears a head of tier 0 to 4 and an attack medal of tier 0 to 3.
void dressTanks() {
    gameAPI::Inventory& inventory = PlayerProfile::getInventory();
    for (const std::shared_ptr<Unit>& unit : PlayerProfile::getUnitsInventory().getUnits()) {
        if (Unit::getTypeByName(unit->getName()) != Unit::Type::Tank)
            continue;
        const uint32_t uid = unit->getUID();
        auto head = std::make_shared<gameAPI::Equip>();
        head->init(Unit::Type::Tank, Unit::EquipSlot::Head, gameAPI::Equip::Tier(uid % 5), 0,
                   Unit::Faction::Ussr, uid, kFirstEquip + uid);
        inventory.addEquip(head);
        unit->setEquip(Unit::EquipSlot::Head, head);
        auto medal = std::make_shared<gameAPI::Medal>();
        medal->init(gameAPI::Medal::Info(gameAPI::Medal::Type(0), gameAPI::Medal::Tier(uid % 4), 1, 0), uid,
                    kFirstMedal + uid);
        inventory.addMedal(medal);
        unit->setMedal(medal->getSlot(), medal);
    }
}

struct Registered {
    Registered() { units_logic::api::UnitsLogic::registerFeature(); }
};

struct Game : Registered, bench_support::GameContextWorld {
    Game() {
        gameAPI::context::start();
        for (auto [index, name] :
             {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"}, std::pair{65u, "units_stats"},
              std::pair{57u, "equip_logic/units_equipment"},
              std::pair{58u, "equip_logic/units_equipment_stats"}})
            bench_support::installFixture(index, name);
        Unit::initSystem(100000);
        gameAPI::power_calc::init();
        entered = enterOwner(envelope()) && PlayerProfile::getUnitsInventory().getUnits().size() == kUnits;
        if (entered)
            dressTanks();
    }
    ~Game() {
        gameAPI::power_calc::shutdown();
        gameAPI::context::stop();
    }
    bool entered = false;
};

bool ready(benchmark::State& state) {
    // The world goes before the statics its profile's last release reaches.
    const Game& world = bench_support::soleWorld<Game>();
    if (!world.entered)
        state.SkipWithError("the owner did not enter");
    return world.entered;
}

QuestTarget targetOf(const benchmark::State& state) {
    return {static_cast<uint32_t>(state.range(0)), 0, 0};
}

uint32_t power(const Unit& unit) {
    return units_logic::ui::currentPower(unit);
}

void BM_Record(benchmark::State& state) {
    if (!ready(state))
        return;
    const QuestTarget target = targetOf(state);
    int64_t listCalls = 0;
    const units_logic::ui::lib::WornListOf counted = [&listCalls](uint32_t uid, WornList list) {
        ++listCalls;
        return units_logic::ui::lib::wornList(uid, list);
    };
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        benchmark::DoNotOptimize(
            units_logic::ui::findTargetUnit(PlayerProfile::getUnitsInventory(), target, power, counted));
        total += std::clock() - start;
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    gRecordSeconds[target.type] = seconds;
    state.counters["ms"] = seconds * 1000.0;
    state.counters["list_calls"] = double(listCalls) / double(state.iterations());
}

void BM_ListsOnce(benchmark::State& state) {
    if (!ready(state))
        return;
    const QuestTarget target = targetOf(state);
    int64_t listCalls = 0;
    std::clock_t total = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        std::map<std::pair<uint32_t, WornList>, std::vector<uint32_t>> kept;
        benchmark::DoNotOptimize(
            units_logic::ui::findTargetUnit(PlayerProfile::getUnitsInventory(), target, power,
                                            [&kept, &listCalls](uint32_t uid, WornList list) {
                                                const auto [at, fresh] = kept.try_emplace({uid, list});
                                                if (fresh) {
                                                    ++listCalls;
                                                    at->second = units_logic::ui::lib::wornList(uid, list);
                                                }
                                                return at->second;
                                            }));
        total += std::clock() - start;
    }
    const double seconds = bench_support::perIteration(state, double(total) / CLOCKS_PER_SEC);
    state.counters["ms"] = seconds * 1000.0;
    state.counters["list_calls"] = double(listCalls) / double(state.iterations());
    if (gRecordSeconds.count(target.type) && seconds > 0.0)
        state.counters["vs_record"] = gRecordSeconds[target.type] / seconds;
}

BENCHMARK(BM_Record)->Arg(0)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListsOnce)->Arg(0)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace markers_bench
