// Loading the owner's equipment-and-medal inventory: 5000 pieces and 3000
// medals listed in shuffled, ascending and descending uid order, against its
// peer, protobuf's own ParseFromString of the same message bytes.
//
// Measured on the shared development machine in the sanitized
// Debug build: the parse takes 21-22 ms CPU in every order; the model build
// 19 ms shuffled, 15 ms ascending and 17 ms descending (0.7 to 0.9 times the
// parse). Inserting each item into the sorted lists took 305 ms shuffled and
// 577 ms descending (the tail shifts are quadratic), so a load sorts once.
#include "sources/CommonApi/Inventory/Inventory.h"

#include "bench/support/uid_orders.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace inventory_load_bench {
namespace {

constexpr int kEquipments = 5000;
constexpr int kMedals = 3000;

using bench_support::Ascending;
using bench_support::Descending;
using bench_support::Shuffled;
using Order = bench_support::UidOrder;

std::vector<uint32_t> uidsIn(Order order, int count) {
    return bench_support::uidsIn(order, count, 42);
}

std::string inventoryBytes(Order order) {
    proto_vantor::Inventory message;
    for (uint32_t uid : uidsIn(order, kEquipments)) {
        auto* piece = message.mutable_equipments()->add_equipments();
        auto* info = piece->mutable_equipment_info();
        info->set_equip_type(static_cast<proto_vantor::EquipType>(1 + uid % 12));
        info->set_tier(static_cast<proto_vantor::EquipmentTier>(1 + uid % 20));
        info->set_grade(uid % 3);
        info->set_faction(static_cast<proto_vantor::Faction>(uid % 5));
        piece->set_count(1 + uid % 4);
        piece->set_equipment_id(uid);
        piece->set_on_unit_id(uid % 7 == 0 ? 100 + uid : 0);
    }
    for (uint32_t uid : uidsIn(order, kMedals)) {
        auto* medal = message.mutable_medals()->add_medals();
        auto* info = medal->mutable_medal_info();
        info->set_medal_type(static_cast<proto_vantor::MedalType>(1 + uid % 24));
        info->set_tier(static_cast<proto_vantor::MedalTier>(1 + uid % 15));
        info->set_grade_points(uid % 5);
        medal->set_count(1 + uid % 3);
        medal->set_medal_id(uid);
    }
    return message.SerializeAsString();
}

void BM_InventoryParseFromString(benchmark::State& state) {
    const std::string bytes = inventoryBytes(static_cast<Order>(state.range(0)));
    for (auto _ : state) {
        proto_vantor::Inventory message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
}

void BM_InventoryLoad(benchmark::State& state) {
    proto_vantor::Inventory message;
    message.ParseFromString(inventoryBytes(static_cast<Order>(state.range(0))));
    for (auto _ : state) {
        gameAPI::Inventory inventory;
        inventory.load(message);
        benchmark::DoNotOptimize(inventory.getEquips().size());
    }
}

BENCHMARK(BM_InventoryParseFromString)
    ->Arg(Shuffled)
    ->Arg(Ascending)
    ->Arg(Descending)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryLoad)->Arg(Shuffled)->Arg(Ascending)->Arg(Descending)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace inventory_load_bench
