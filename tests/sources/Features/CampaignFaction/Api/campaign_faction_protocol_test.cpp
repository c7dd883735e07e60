// The faction campaign's wrappers: each call against the owner action it
// records, and the military operations' protocol numbers.
#include "sources/Features/CampaignFaction/Api/campaign_faction_protocol.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace faction_campaign = campaign_faction::api::protocol;
using Operation = campaign_faction::api::CampaignFactionMilitaryOperations::Type;
using Faction = gameAPI::Unit::Faction;

constexpr int kUncategorized = 3, kFactionCampaign = 14;

TEST(MilitaryOperationConversion, AddsOneInsideTheTwentyOperationsAndReportsZeroOutside) {
    game_test::expectEnumConversion(
        [](int v) {
            return int(campaign_faction::api::CampaignFactionMilitaryOperations::toProtoType(Operation(v)));
        },
        20, "Type", "CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.cpp");
}

class FactionCampaignWrappers : public game_test::WrapperTest {};

TEST_F(FactionCampaignWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"unlock", [] { faction_campaign::action_unlockFeature(); }, kUncategorized, 20, "feature: 12"},
        {"attack start",
         [] {
             faction_campaign::action_attackStart({{21, 0}, {21, 4}}, {}, 7, Faction::Germany);
         },
         kFactionCampaign, 4,
         "formation { formation { key: 21 value: 0 } } faction_campaign_info { mission: 7 faction: 4 }"},
        {"lost battle",
         [] {
             faction_campaign::action_attackFinish(true, {}, {{5, 50, 25, 0}}, Faction::America);
         },
         kFactionCampaign, 5,
         "result: 2 player_unit_states { } enemy_unit_states { unit_states { unit_id: 5 unit_health: 50 "
         "unit_energy: 25 } } faction_campaign_info { faction: 2 }"},
        {"won battle", [] { faction_campaign::action_attackFinish(false, {}, {}, Faction::Ussr); },
         kFactionCampaign, 5,
         "result: 1 player_unit_states { } enemy_unit_states { } faction_campaign_info { faction: 1 }"},
        {"reinforcements",
         [] { faction_campaign::action_rentReinforcements("video-9", Faction::UnitedKingdom); },
         kFactionCampaign, 1, "video_id: \"video-9\" faction: 3"},
        {"fuel cans", [] { faction_campaign::action_buyFuelCan(4); }, kFactionCampaign, 2, "amount: 4"},
        {"last operation",
         [] { faction_campaign::action_collectMilitaryOperationReward(Operation::Plunder, Faction::Ussr); },
         kFactionCampaign, 6, "operation: 20 faction: 1"},
    };
    expectActions(cases);
}

TEST_F(FactionCampaignWrappers, AnInvalidFactionIsReportedAndTheActionStillRecorded) {
    test_support::logs().expectLog(test_support::checkReport("!\"Invalid \" \"Faction\" \" enum value!!!\""));
    const game_test::RecordedAction action =
        recordOne([] { faction_campaign::action_rentReinforcements("video-9", Faction::Num); });
    EXPECT_EQ(action.member, 1);
    EXPECT_EQ(action.fields, "video_id: \"video-9\"");
}

} // namespace
