// The war base wrappers and the building kinds' conversion: each call against
// the owner action it records or the request it posts.
#include "sources/Features/WarBase/Api/war_base_protocol.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace base = war_base::api::protocol;
using gameAPI::Unit;
using gameAPI::protocol::InputPolicy;
using war_base::api::Building;
using ResourceType = gameAPI::resource::Type;

constexpr int kUncategorized = 3, kWarBase = 4;

class WarBaseWrappers : public game_test::WrapperTest {};

TEST_F(WarBaseWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        {"add", [] { base::action_addBuilding(Building::Type(3), 17, false); }, kWarBase, 1,
         "building_type: 4 place: 17"},
        {"add instant", [] { base::action_addBuilding(Building::Type(10), 2, true); }, kWarBase, 2,
         "building_type: 11 place: 2"},
        {"upgrade start", [] { base::action_upgradeBuildingStart(8); }, kWarBase, 3, "building_id: 8"},
        {"upgrade instant", [] { base::action_upgradeBuildingInstant(8); }, kWarBase, 4, "building_id: 8"},
        {"finish now", [] { base::action_upgradeBuildingFinishNow(8); }, kWarBase, 5, "building_id: 8"},
        // A building named twice keeps its first resource.
        {"collect",
         [] {
             base::action_collectAllResources(
                 {{4, ResourceType(0), 10}, {2, ResourceType(1), 1ull << 35}, {4, ResourceType(2), 99}});
         },
         kWarBase, 11,
         "resources_by_building_ids { key: 2 value { resource_type: 2 amount: 34359738368 } } "
         "resources_by_building_ids { key: 4 value { resource_type: 1 amount: 10 } }"},
        {"collect nothing", [] { base::action_collectAllResources({}); }, kWarBase, 11, ""},
        {"fast reward", [] { base::action_claimFastReward(2); }, kUncategorized, 2, "number_of_reward: 2"},
        {"extra builder", [] { base::action_collectExtraBuilderOffer(); }, kWarBase, 13, "any_int: 1"},
        {"buy builder", [] { base::action_buyBuilder(); }, kWarBase, 14, ""},
        {"events page", [] { base::action_visitEventsPage(); }, kUncategorized, 19, ""},
        // Research keeps price records of 0.
        {"research",
         [] {
             base::action_upgradeParameterResearch(
                 {Unit::Attribute(27), Unit::Type::Artillery, Unit::Faction::Ussr},
                 {{ResourceType(0), 0}, {ResourceType(5), 300}});
         },
         kUncategorized, 16,
         "key { parameter: 28 unit_class: 3 faction: 1 } resources { resource_type: 1 } resources { "
         "resource_type: 6 "
         "amount: 300 }"},
        {"unlock", [] { base::action_unlockWarBase(); }, kUncategorized, 20, "feature: 16"},
    };
    expectActions(cases);
}

TEST_F(WarBaseWrappers, InvalidKindsAreReportedAndSentAsZero) {
    const struct {
        const char* name;
        std::function<void()> call;
        const char* report;
        const char* value;
        const char* fields;
    } cases[] = {
        {"building 11", [] { base::action_addBuilding(Building::Type::Num, 1, false); },
         "!\"Invalid \" \"Type\" \" enum value!!!\"", "value '11'", "place: 1"},
        {"attribute 28",
         [] {
             base::action_upgradeParameterResearch(
                 {Unit::Attribute::Num, Unit::Type::Tank, Unit::Faction::America}, {});
         },
         "!\"Invalid \" \"Attribute\" \" enum value!!!\"", "value '28'", "key { unit_class: 2 faction: 2 }"},
        {"unit class 3",
         [] {
             base::action_upgradeParameterResearch(
                 {Unit::Attribute(0), Unit::Type::Num, Unit::Faction::America}, {});
         },
         "!\"Invalid \" \"Type\" \" enum value!!!\"", "value '3'", "key { parameter: 1 faction: 2 }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = test_support::checkReport(c.report);
        test_support::logs().clear();
        test_support::logs().expectLog(report);
        const game_test::RecordedAction action = recordOne(c.call);
        EXPECT_EQ(action.fields, c.fields);
        EXPECT_EQ(test_support::logs().count(report), 1u);
        EXPECT_TRUE(test_support::logs().contains(c.value));
    }
    EXPECT_TRUE(test_support::logs().contains("Units/Unit.cpp at line"));
}

TEST_F(WarBaseWrappers, TheBuildingConversionReportsInItsOwnFile) {
    test_support::logs().expectLog(test_support::checkReport("!\"Invalid \" \"Type\" \" enum value!!!\""));
    EXPECT_EQ(Building::toProto(Building::Type(0)), 1);
    EXPECT_EQ(Building::toProto(Building::Type(10)), 11);
    EXPECT_EQ(Building::toProto(Building::Type(-1)), 0);
    EXPECT_TRUE(test_support::logs().contains("Buildings/Building.cpp at line"));
    EXPECT_TRUE(test_support::logs().contains("value '-1'"));
}

TEST_F(WarBaseWrappers, ReturnedActionsStayInTheBatch) {
    base::action_collectExtraBuilderOffer()->set_any_int(3);
    base::action_visitEventsPage();
    base::action_unlockWarBase()->set_feature(proto_vantor::FeatureEnum(6));
    const auto batch = takeBatch();
    ASSERT_EQ(batch.actions_size(), 3);
    EXPECT_EQ(batch.actions(0).war_base_actions().collect_extra_builder_offer().any_int(), 3u);
    EXPECT_EQ(batch.actions(2).uncategorized_actions().unlock_feature().feature(), 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));
}

TEST_F(WarBaseWrappers, TheArsenalRequestPostsAnEmptyMessageAndRestartsOnFailure) {
    const game_test::PostedRequest request = post<proto_vantor::CollectEquipmentFromAllArsenalsRequest,
                                                  proto_vantor::CollectEquipmentFromArsenalResponse>(
        [](base::ArsenalsCallback cb) { return base::request_collectEquipmentFromAllArsenals(cb); });
    EXPECT_NE(request.id, 0u);
    EXPECT_EQ(request.path, "/proto_gs_api/owner/collect_equipment_from_all_arsenals");
    EXPECT_TRUE(request.bytes.empty());
    EXPECT_EQ(request.policy, static_cast<int>(InputPolicy::BlockInput));
    EXPECT_TRUE(request.restartOnError);
}

} // namespace
