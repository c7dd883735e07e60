// The periodic event's load of a large running mission ("pe_big": three
// levels of 60 cells, a third of them enemies of three units with gains and a
// reward, the others depots of two units and treatments) against the
// protobuf parse of the same bytes in the same run. The counter "bytes" is
// the message's size.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), CPU time, median of three,
// 13 KB of message:
//   the parse                                  2.1 ms
//   the event's load                          23.0 ms  (11 x the parse)
// In the Release build (-O3, no checks) on one core (taskset -c 3):
//   the parse                                  138 us
//   the event's load                           189 us  (1.4 x the parse)
// The load builds 180 enemy units with their stats and bonuses, 120 depot
// units and 60 rewards.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "sources/Context/Protocol/Proto/event.pb.h"
#include "sources/Features/PeriodicEvent/Api/PeriodicEvent.h"

#include <benchmark/benchmark.h>

#include <string>

namespace event_load_bench {
namespace {

using periodic_event::api::PeriodicEvent;

// Far past any clock the world runs at: the mission runs and no end is timed.
constexpr uint32_t kFinish = 4000000000u;
constexpr int kCellsPerLevel = 60;
constexpr int kRows = 4;

void fillUnit(proto_vantor::Unit* unit, uint32_t uid, int index) {
    constexpr int kTypes[] = {proto_vantor::PANZER_IV, proto_vantor::T_34, proto_vantor::STG_44_SOLDIERS};
    unit->set_unit_id(uid);
    unit->mutable_unit_info()->set_unit_type(proto_vantor::UnitType(kTypes[index % 3]));
    unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
    unit->mutable_unit_info()->set_level(10 + uint32_t(index));
}

void fillEnemy(proto_vantor::event::EnemyInfo* enemy, uint32_t& uid) {
    for (int index = 0; index < 3; ++index, ++uid) {
        proto_vantor::EquippedUnitWithState* entry = enemy->mutable_units()->add_equipped_units();
        fillUnit(entry->mutable_equipped_unit()->mutable_unit(), uid, index);
        entry->mutable_unit_state()->set_unit_id(uid);
        entry->mutable_unit_state()->set_unit_health(100);
        (*enemy->mutable_units()->mutable_formation()->mutable_formation())[uint32_t(index + 1)] = uid;
    }
    for (int parameter = 1; parameter <= 2; ++parameter) {
        proto_vantor::event::Gain* gain = enemy->mutable_gains()->add_gains();
        gain->set_gain_bonus_type(proto_vantor::event::PARAMETERS);
        gain->set_parameter(proto_vantor::Parameter(parameter));
        gain->set_gain_tier(proto_vantor::event::RARE);
        gain->set_gain_purpose(proto_vantor::event::ALL);
    }
    proto_vantor::rewards::RewardItem* item = enemy->mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(proto_vantor::EVENT_POINTS);
    item->mutable_resource_info()->set_amount(100);
    enemy->mutable_power_compensation()->set_multiplier(1.1f);
}

std::string peBigBytes() {
    proto_vantor::event::Event event;
    event.set_finish_timestamp(kFinish);
    event.set_current_mission(2);
    event.set_last_available_mission(4);
    event.set_current_level(1);
    event.mutable_current_position()->set_x(1);
    event.mutable_current_position()->set_y(1);
    event.set_health_percent_per_point(2);
    uint32_t uid = 1000;
    for (int level = 0; level < 3; ++level) {
        proto_vantor::event::EventLevel* cells = event.add_levels();
        for (int index = 0; index < kCellsPerLevel; ++index) {
            proto_vantor::event::EventPoint* point = cells->add_points();
            point->mutable_position()->set_x(uint32_t(1 + index / kRows));
            point->mutable_position()->set_y(uint32_t(1 + index % kRows));
            if (index % 3 == 0) {
                point->set_event_object_type(proto_vantor::event::ENEMY);
                fillEnemy(point->mutable_enemy_info(), uid);
            } else if (index % 3 == 1) {
                point->set_event_object_type(proto_vantor::event::REINFORCEMENT);
                for (int offered = 0; offered < 2; ++offered, ++uid)
                    fillUnit(point->mutable_reinforcement_info()->add_equipped_units()->mutable_unit(), uid,
                             offered);
            } else {
                point->set_event_object_type(proto_vantor::event::HOSPITAL);
                point->mutable_treatment_info()->set_health_points(30);
            }
        }
    }
    return event.SerializeAsString();
}

struct World : bench_support::GameContextWorld {
    World() {
        plist::Elem modes(plist::createElement(plist::tDict, nullptr, nullptr, false));
        plist::Elem missions = modes.addArray("missions");
        for (int mission = 0; mission <= 4; ++mission)
            missions.addDict(nullptr);
        config::set(PeriodicEvent::kConfig, modes.get(), nullptr);
    }
};

void BM_EventLoad(benchmark::State& state) {
    World world;
    const std::string bytes = peBigBytes();
    proto_vantor::event::Event message;
    message.ParseFromString(bytes);
    for (auto _ : state) {
        PeriodicEvent event;
        PeriodicEvent::testing::load(event, message);
        benchmark::DoNotOptimize(event.getCellsCount());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EventLoad)->Unit(benchmark::kMicrosecond);

void BM_ParseEvent(benchmark::State& state) {
    const std::string bytes = peBigBytes();
    for (auto _ : state) {
        proto_vantor::event::Event message;
        benchmark::DoNotOptimize(message.ParseFromString(bytes));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseEvent)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace event_load_bench
