// The owner-enter share of the three campaign features: the main campaign
// (a stage of 10 missions of 7 units), the second campaign (5 won and 15
// queued missions of 5 units) and a wave of 8 spies of 5 units, each with a
// reward of three resources and a unit, loaded from one realistic enter
// answer, against the protobuf parse of the same bytes in the same run. The
// counter "bytes" is the answer's size.
//
// Measured on the shared development machine in the sanitized Debug build
// (-O1, address and undefined-behaviour checks), CPU time, median of three,
// 9.5 KB of answer:
//   the parse                                  3.7 ms
//   the three features' load                   7.0 ms  (1.9 x the parse)
// The load builds every unit of 38 squads (stats, bonuses) and 38 rewards.
#include "TolmarEngine/native/common/config.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "bench/support/game_context_world.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "sources/Features/Campaign/Api/Campaign.h"
#include "sources/Features/CampaignSecond/Api/CampaignSecond.h"
#include "sources/Features/Spies/Api/Spies.h"

#include <benchmark/benchmark.h>

#include <string>

namespace campaign_features_load_bench {
namespace {

constexpr uint32_t kNow = 1700000000;
constexpr int kUnitTypes[] = {proto_vantor::PANZER_IV, proto_vantor::T_34, proto_vantor::KV_1,
                              proto_vantor::STG_44_SOLDIERS, proto_vantor::SU_76};

void fillSquad(proto_vantor::AttackUnitsInfo* squad, int units, uint32_t& uid) {
    for (int index = 0; index < units; ++index, ++uid) {
        proto_vantor::EquippedUnitWithState* entry = squad->add_equipped_units();
        proto_vantor::Unit* unit = entry->mutable_equipped_unit()->mutable_unit();
        unit->set_unit_id(uid);
        unit->mutable_unit_info()->set_unit_type(proto_vantor::UnitType(kUnitTypes[index % 5]));
        unit->mutable_unit_info()->set_unit_tier(proto_vantor::RARE_UNIT);
        unit->mutable_unit_info()->set_level(10 + static_cast<uint32_t>(index));
        entry->mutable_unit_state()->set_unit_id(uid);
        entry->mutable_unit_state()->set_unit_health(100);
        (*squad->mutable_formation()->mutable_formation())[static_cast<uint32_t>(index + 1)] = uid;
    }
}

void fillReward(proto_vantor::rewards::Reward* reward) {
    for (int type = 1; type <= 3; ++type) {
        proto_vantor::rewards::RewardItem* item = reward->add_reward_items();
        item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        item->mutable_resource_info()->set_resource_type(proto_vantor::ResourceType(type));
        item->mutable_resource_info()->set_amount(100 * static_cast<uint64_t>(type));
    }
    proto_vantor::rewards::RewardItem* unit = reward->add_reward_items();
    unit->set_reward_item_type(proto_vantor::rewards::UNIT);
    unit->mutable_unit_info()->set_unit_type(proto_vantor::KV_1);
    unit->mutable_unit_info()->set_unit_tier(proto_vantor::COMMON_UNIT);
    unit->mutable_unit_info()->set_level(1);
}

std::string enterBytes() {
    proto_vantor::OwnerEnterResponse owner;
    uint32_t uid = 1000;
    proto_vantor::campaign::Campaign* campaign = owner.mutable_campaign();
    campaign->mutable_campaign_info()->set_current_stage(proto_vantor::campaign::ITALY);
    campaign->mutable_campaign_info()->set_current_mission(4);
    campaign->mutable_campaign_info()->set_current_difficulty(1);
    for (int index = 0; index < 10; ++index) {
        proto_vantor::campaign::Mission* mission = campaign->add_missions();
        mission->set_is_boss(index == 9);
        fillReward(mission->mutable_reward());
        fillSquad(mission->mutable_units(), 7, uid);
        mission->mutable_power_compensation()->set_multiplier(1.1f);
    }
    for (uint32_t position = 1; position <= 5; ++position)
        (*campaign->mutable_formation()->mutable_formation())[position] = position;
    proto_vantor::second_campaign::SecondCampaign* second = owner.mutable_second_campaign();
    for (uint32_t number = 1; number <= 20; ++number) {
        proto_vantor::second_campaign::Mission* mission =
            number <= 5 ? second->add_previous_missions() : second->add_next_missions();
        mission->set_mission_number(number);
        fillReward(mission->mutable_reward());
        fillSquad(mission->mutable_units(), 5, uid);
        mission->mutable_power_compensation()->set_multiplier(1.0f);
    }
    proto_vantor::Spies* spies = owner.mutable_spies();
    spies->set_available_since(kNow - 600);
    for (int index = 0; index < 8; ++index) {
        proto_vantor::Spy* spy = spies->add_spies();
        spy->set_available_until(kNow + 3600);
        fillReward(spy->mutable_reward());
        fillSquad(spy->mutable_units(), 5, uid);
    }
    return owner.SerializeAsString();
}

// One level over the map, three missions a stage, a spawn delay of an hour.
void installCampaignConfigs() {
    plist::Elem game(plist::createElement(plist::tDict, nullptr, nullptr, false));
    plist::Elem levels = game.addArray("campaign_difficulty_levels");
    levels.addDict(nullptr);
    plist::Elem level = levels.addDict(nullptr);
    level.addDict("start_from").addString("country", "tutorial_1");
    level.addInt("stage_count", 48);
    config::set(28, game.get(), nullptr);
    plist::Elem milestones(plist::createElement(plist::tDict, nullptr, nullptr, false));
    plist::Elem counts = milestones.addArray("campaign_missions_count");
    for (int type = 0; type <= 48; ++type)
        counts.addInt(nullptr, 10);
    config::set(54, milestones.get(), nullptr);
    plist::Elem spies(plist::createElement(plist::tDict, nullptr, nullptr, false));
    spies.addString("spy_spawn_delay", "1h");
    config::set(37, spies.get(), nullptr);
}

struct World : bench_support::GameContextWorld {
    World() { installCampaignConfigs(); }
};

void BM_CampaignFeaturesLoad(benchmark::State& state) {
    World world;
    const std::string bytes = enterBytes();
    proto_vantor::OwnerEnterResponse owner;
    owner.ParseFromString(bytes);
    for (auto _ : state) {
        campaign::api::Campaign campaign;
        campaign_second::api::CampaignSecond second;
        spies::api::Spies spies;
        benchmark::DoNotOptimize(campaign.load(owner));
        benchmark::DoNotOptimize(second.load(owner));
        benchmark::DoNotOptimize(spies.load(owner));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CampaignFeaturesLoad)->Unit(benchmark::kMicrosecond);

void BM_ParseEnter(benchmark::State& state) {
    const std::string bytes = enterBytes();
    for (auto _ : state) {
        proto_vantor::OwnerEnterResponse owner;
        benchmark::DoNotOptimize(owner.ParseFromString(bytes));
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseEnter)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace campaign_features_load_bench
