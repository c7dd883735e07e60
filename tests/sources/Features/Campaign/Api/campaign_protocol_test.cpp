// The main campaign's wrappers: each call against the owner action it records.
#include "sources/Features/Campaign/Api/campaign_protocol.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace campaign_actions = campaign::api::protocol;

constexpr int kCampaign = 16;

class CampaignWrappers : public game_test::WrapperTest {};

TEST_F(CampaignWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        // A unit given twice keeps its first position.
        {"attack start",
         [] {
             campaign_actions::action_attackStart({{11, 0}, {12, 1}, {11, 2}}, {{7, 0}});
         },
         kCampaign, 1,
         "formation { formation { key: 11 value: 0 } formation { key: 12 value: 1 } commanders { key: 7 "
         "value: 0 "
         "} } campaign_info { is_initialized: true }"},
        {"attack start without units", [] { campaign_actions::action_attackStart({}, {}); }, kCampaign, 1,
         "formation { } campaign_info { is_initialized: true }"},
        {"won battle",
         [] {
             campaign_actions::action_attackFinish(false, {{3, 80.5, 10, 0}}, {{90, 0, 0, 0}});
         },
         kCampaign, 2,
         "result: 1 player_unit_states { unit_states { unit_id: 3 unit_health: 80.5 unit_energy: 10 } } "
         "enemy_unit_states { unit_states { unit_id: 90 } }"},
        {"lost battle without states", [] { campaign_actions::action_attackFinish(true, {}, {}); }, kCampaign,
         2, "result: 2 player_unit_states { } enemy_unit_states { }"},
        {"difficulty", [] { campaign_actions::action_setDifficulty(3); }, kCampaign, 3, "difficulty: 3"},
    };
    expectActions(cases);
}

} // namespace
