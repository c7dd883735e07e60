// The faction campaign's two paths that grow with the server's data, each
// against a peer in the same run:
// - the owner-enter share: the feature's load of four factions of 15
//   missions of 7 units, with 12 reinforcements each, against the protobuf
//   parse of the same bytes (counter "bytes" is the answer's size);
// - the offered reinforcements' level: getAvailableLevel at the faction
//   levels 10, 10^6 and 4*10^9, with only another faction's units stored at
//   1, 5 and 9 (the walk's worst case), against a plain std::map::upper_bound
//   over the same keys.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), CPU time, median of three,
// 18.3 KB of answer:
//   the parse                                  3.6 ms
//   the feature's load                        11.2 ms  (3.1 x the parse)
//   getAvailableLevel at 10, 10^6, 4*10^9      1.1 us each (the three stored
//                                              levels walked, whatever the level)
//   std::map::upper_bound                      0.03 us (about 40 x less)
// The load builds the 420 enemy units with their powers and 60 rewards.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/Context/Protocol/Proto/faction_campaign.pb.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/CampaignFaction/Api/CampaignFaction.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace faction_campaign_bench {
namespace {

using campaign_faction::api::CampaignFaction;

constexpr uint32_t kNow = 1700000000;
// The kinds the unit stats fixture holds.
constexpr int kUnitTypes[] = {proto_vantor::PANZER_IV, proto_vantor::T_34, proto_vantor::KV_1,
                              proto_vantor::USSR_INFANTRY, proto_vantor::SU_76};
constexpr uint32_t kReinforcementLevels[] = {1, 5, 9};

void fillUnit(proto_vantor::Unit* unit, uint32_t uid, int type, uint32_t level) {
    unit->set_unit_id(uid);
    unit->mutable_unit_info()->set_unit_type(proto_vantor::UnitType(type));
    unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
    unit->mutable_unit_info()->set_level(level);
}

void fillMission(proto_vantor::second_campaign::Mission* mission, uint32_t number, uint32_t& uid) {
    mission->set_mission_number(number);
    mission->mutable_power_compensation()->set_multiplier(1.1f);
    for (int type = 1; type <= 3; ++type) {
        proto_vantor::rewards::RewardItem* item = mission->mutable_reward()->add_reward_items();
        item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        item->mutable_resource_info()->set_resource_type(proto_vantor::ResourceType(type));
        item->mutable_resource_info()->set_amount(100 * static_cast<uint64_t>(type));
    }
    for (int index = 0; index < 7; ++index, ++uid) {
        proto_vantor::EquippedUnitWithState* entry = mission->mutable_units()->add_equipped_units();
        fillUnit(entry->mutable_equipped_unit()->mutable_unit(), uid, kUnitTypes[index % 5],
                 10 + static_cast<uint32_t>(index));
        entry->mutable_unit_state()->set_unit_id(uid);
        entry->mutable_unit_state()->set_unit_health(100);
        (*mission->mutable_units()->mutable_formation()->mutable_formation())[static_cast<uint32_t>(index +
                                                                                                    1)] = uid;
    }
}

// Four factions at level 8 with missions 1..15; `reinforcementType` units
// stored at levels 1, 5 and 9, four each.
proto_vantor::OwnerEnterResponse factionOwner(uint32_t ussrLevel, int reinforcementType) {
    proto_vantor::OwnerEnterResponse owner;
    uint32_t uid = 1000;
    for (int faction = 1; faction <= 4; ++faction) {
        proto_vantor::faction_campaign::FactionProgress* progress =
            owner.mutable_faction_campaign()->add_faction_progresses();
        progress->set_faction(proto_vantor::Faction(faction));
        progress->set_level(faction == 1 ? ussrLevel : 8);
        progress->set_faction_end_timestamp(kNow + 3600);
        progress->set_is_unlocked(true);
        progress->add_rent_video_ids("video");
        for (uint32_t number = 1; number <= 15; ++number)
            fillMission(progress->add_missions(), number, uid);
        for (uint32_t level : kReinforcementLevels)
            for (int i = 0; i < 4; ++i, ++uid) {
                proto_vantor::faction_campaign::Reinforcement* reinforcement = progress->add_reinforcements();
                reinforcement->set_required_campaign_level(level);
                fillUnit(reinforcement->mutable_equipped_unit()->mutable_unit(), uid, reinforcementType, 20);
            }
    }
    return owner;
}

// The unit configs the squads' powers are worked out from.
struct World : bench_support::GameContextWorld {
    World() {
        for (auto [index, name] : {std::pair{3u, "abilities_stats"}, std::pair{56u, "units"},
                                   std::pair{64u, "units_researches"}, std::pair{65u, "units_stats"}}) {
            std::ifstream in(test_support::sourceDir() + "/tests/fixtures/configs/" + name + ".plist",
                             std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            config::set(index, plist::loadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size())),
                        nullptr);
        }
        gameAPI::Unit::initSystem(100);
        gameAPI::power_calc::init();
    }
    ~World() { gameAPI::power_calc::shutdown(); }
};

void BM_FactionCampaignLoad(benchmark::State& state) {
    World world;
    const std::string bytes = factionOwner(8, proto_vantor::T_34).SerializeAsString();
    proto_vantor::OwnerEnterResponse owner;
    owner.ParseFromString(bytes);
    for (auto _ : state) {
        CampaignFaction feature;
        benchmark::DoNotOptimize(feature.load(owner));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FactionCampaignLoad)->Unit(benchmark::kMicrosecond);

void BM_ParseFactionCampaign(benchmark::State& state) {
    const std::string bytes = factionOwner(8, proto_vantor::T_34).SerializeAsString();
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse owner;
        benchmark::DoNotOptimize(owner.ParseFromString(bytes));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseFactionCampaign)->Unit(benchmark::kMicrosecond);

constexpr int64_t kLevels[] = {10, 1000000, 4000000000};

void BM_AvailableLevel(benchmark::State& state) {
    World world;
    CampaignFaction::setCurrentFaction(0);
    // Only german units: none of them is offered to the ussr.
    CampaignFaction feature;
    feature.load(factionOwner(static_cast<uint32_t>(state.range(0)), proto_vantor::PANZER_IV));
    const campaign_faction::api::CampaignFactionReinforcements& reinforcements =
        feature.getMissionsLogic(0)->getReinforcements();
    for (auto _ : state)
        benchmark::DoNotOptimize(reinforcements.getAvailableLevel());
}
BENCHMARK(BM_AvailableLevel)->ArgsProduct({{kLevels[0], kLevels[1], kLevels[2]}});

void BM_MapUpperBound(benchmark::State& state) {
    std::map<uint32_t, int> levels;
    for (uint32_t level : kReinforcementLevels)
        levels[level] = 4;
    const uint32_t level = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(levels.upper_bound(level));
    }
}
BENCHMARK(BM_MapUpperBound)->ArgsProduct({{kLevels[0], kLevels[1], kLevels[2]}});

} // namespace

} // namespace faction_campaign_bench
