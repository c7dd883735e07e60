// The war base wrappers through real libcurl at the loopback fixture server:
// a batch of actions as the server received it, and the arsenal request
// whose scripted answer reaches the callback.
#include "sources/Features/WarBase/Api/war_base_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace base = war_base::api::protocol;
using war_base::api::Building;
using ResourceType = gameAPI::resource::Type;

class WarBaseLoopback : public game_test::WrapperLoopback {};

TEST_F(WarBaseLoopback, ABatchOfWarBaseActionsArrivesInOrder) {
    base::action_addBuilding(Building::Type(2), 6, true);
    base::action_collectAllResources({{3, ResourceType(0), 50}, {3, ResourceType(1), 60}});
    base::action_buyBuilder();
    base::action_collectExtraBuilderOffer();
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(batch.actions(i).uid(), uint32_t(kBaseUid + i));

    const auto text = decoded("proto_vantor.ApplyOwnerActionRequest", "owner.proto",
                              messageOf(recordsOf(game_test::kApplyPath).back()));
    EXPECT_NE(text.find("add_building_instant {\n      building_type: STEEL_WAREHOUSE"), std::string::npos)
        << text;
    EXPECT_NE(text.find("key: 3\n        value {\n          resource_type: GOLD\n          amount: 50\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("buy_builder {\n    }"), std::string::npos) << text;
    EXPECT_NE(text.find("collect_extra_builder_offer {\n      any_int: 1\n"), std::string::npos) << text;
}

TEST_F(WarBaseLoopback, TheArsenalRequestGetsTheScriptedEquipment) {
    constexpr const char* kPath = "/proto_gs_api/owner/collect_equipment_from_all_arsenals";
    proto_vantor::CollectEquipmentFromArsenalResponse scripted;
    scripted.add_equipment()->set_grade(5);
    scripted.add_equipment()->set_grade(6);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    int count = -1;
    ASSERT_NE(
        base::request_collectEquipmentFromAllArsenals(
            [&](const proto_vantor::CollectEquipmentFromArsenalResponse* r) { count = r->equipment_size(); }),
        0u);
    ASSERT_TRUE(pumpUntil([&] { return count >= 0; }));
    EXPECT_EQ(count, 2);
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(messageOf(records[0]).empty());
}

} // namespace
