// The profile's build of the owner's collections: 1000 units wearing pieces
// of an equipment inventory loaded beforehand, and 100 commanders, listed in
// shuffled, ascending and descending uid order, made main as the profile
// does; against its peer, protobuf's own ParseFromString of the same bytes.
//
// Measured on the shared development machine (load average
// about 13 on 8 cores) in the sanitized Debug build, medians of 7: the parse
// takes 0.6 ms CPU ascending and descending, 1.8 ms shuffled; the model build
// 1.6 ms ascending, 1.7 ms descending and 5.4 ms shuffled (2.6 to 3.0 times
// the parse). Inserting each unit at its place instead of sorting once cost
// 15 ms shuffled and 18 ms descending against 6 ms ascending.
#include "sources/CommonApi/Commanders/CommandersInventory.h"
#include "sources/CommonApi/Inventory/Inventory.h"
#include "sources/CommonApi/Units/UnitsInventory.h"
#include "sources/Context/Protocol/Proto/player_profile.pb.h"

#include "bench/support/uid_orders.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace collections_load_bench {
namespace {

constexpr int kUnits = 1000;
constexpr int kCommanders = 100;
// Every seventh unit wears a head piece and a defence medal.
constexpr int kWearerEvery = 7;

using bench_support::Ascending;
using bench_support::Descending;
using bench_support::Shuffled;
using Order = bench_support::UidOrder;

std::vector<uint32_t> uidsIn(Order order, int count) {
    return bench_support::uidsIn(order, count, 44);
}

// What the units wear: a tank head piece and a tank defence medal each.
proto_vantor::Inventory wornInventory() {
    proto_vantor::Inventory message;
    for (uint32_t uid = kWearerEvery; uid <= kUnits; uid += kWearerEvery) {
        auto* piece = message.mutable_equipments()->add_equipments();
        piece->mutable_equipment_info()->set_equip_type(proto_vantor::TANK_HEAD);
        piece->mutable_equipment_info()->set_tier(proto_vantor::RARE_EQUIPMENT);
        piece->set_count(1);
        piece->set_equipment_id(10000 + uid);
        piece->set_on_unit_id(uid);
        auto* medal = message.mutable_medals()->add_medals();
        medal->mutable_medal_info()->set_medal_type(proto_vantor::TANK_ORDEN_DEF_1);
        medal->mutable_medal_info()->set_tier(proto_vantor::COMMON_MEDAL);
        medal->set_count(1);
        medal->set_medal_id(20000 + uid);
        medal->set_on_unit_id(uid);
    }
    return message;
}

std::string collectionsBytes(Order order) {
    proto_vantor::PlayerProfile message;
    proto_vantor::Units* units = message.mutable_units();
    units->set_base_uid(kUnits + 1);
    units->set_unit_slots(kUnits + 50);
    for (uint32_t uid : uidsIn(order, kUnits)) {
        proto_vantor::Unit* unit = units->add_units();
        unit->set_unit_id(uid);
        unit->mutable_unit_info()->set_unit_type(static_cast<proto_vantor::UnitType>(1 + uid % 73));
        unit->mutable_unit_info()->set_unit_tier(static_cast<proto_vantor::UnitTier>(1 + uid % 16));
        unit->mutable_unit_info()->set_level(1 + uid % 100);
        if (uid % kWearerEvery == 0) {
            unit->add_dressed_equipment_ids(10000 + uid);
            unit->add_dressed_equipment_ids(20000 + uid);
        }
        unit->set_is_locked(uid % 11 == 0);
    }
    proto_vantor::Commanders* commanders = message.mutable_commanders();
    commanders->set_base_uid(kCommanders + 1);
    commanders->set_commander_slots(kCommanders + 10);
    for (uint32_t uid : uidsIn(order, kCommanders)) {
        proto_vantor::Commander* commander = commanders->add_commanders();
        commander->set_commander_id(uid);
        commander->mutable_info()->set_type(static_cast<proto_vantor::CommanderType>(1 + uid % 40));
        commander->mutable_info()->set_tier(static_cast<proto_vantor::CommanderTier>(1 + uid % 16));
        commander->mutable_info()->set_level(1 + uid % 100);
    }
    return message.SerializeAsString();
}

void BM_CollectionsParseFromString(benchmark::State& state) {
    const std::string bytes = collectionsBytes(static_cast<Order>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::PlayerProfile message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
}

void BM_CollectionsLoad(benchmark::State& state) {
    proto_vantor::PlayerProfile message;
    message.ParseFromString(collectionsBytes(static_cast<Order>(state.range(0))));
    gameAPI::Unit::initSystem(message.units().base_uid());
    gameAPI::Commander::initSystem(message.commanders().base_uid());
    gameAPI::Inventory worn;
    worn.load(wornInventory());
    for (auto _ : state) {
        auto commanders = std::make_shared<gameAPI::CommandersInventory>();
        commanders->load(message.commanders());
        gameAPI::UnitsInventory units;
        units.load(message.units(), &worn);
        units.setMain();
        commanders->setMain();
        benchmark::DoNotOptimize(units.getUnits().size() + commanders->getCommanders().size());
    }
}

BENCHMARK(BM_CollectionsParseFromString)
    ->Arg(Shuffled)
    ->Arg(Ascending)
    ->Arg(Descending)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionsLoad)->Arg(Shuffled)->Arg(Ascending)->Arg(Descending)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace collections_load_bench
