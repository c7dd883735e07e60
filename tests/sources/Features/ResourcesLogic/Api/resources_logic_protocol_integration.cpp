// The resources wrappers through real libcurl at the loopback fixture
// server: a batch of actions as the server received it, and an amplifier
// summon whose scripted answer reaches the callback.
#include "sources/Features/ResourcesLogic/Api/resources_logic_protocol.h"
#include "tests/support/game/wrapper_harness.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace resources = resources_logic::api::protocol;
using gameAPI::Unit;
using ResourceType = gameAPI::resource::Type;

class ResourcesLoopback : public game_test::WrapperLoopback {};

TEST_F(ResourcesLoopback, ABatchOfResourceActionsArrivesInOrder) {
    resources::action_applyFactionEmblemSet(ResourceType(2), Unit::Faction::UnitedKingdom, 5);
    resources::action_searchToolClick(3);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
    EXPECT_EQ(batch.actions(1).uid(), uint32_t(kBaseUid + 1));
    const auto& apply = batch.actions(0).uncategorized_actions().apply_faction_emblem_set();
    EXPECT_EQ(apply.faction(), proto_vantor::UNITED_KINGDOM);
    EXPECT_EQ(apply.count(), 5u);
    EXPECT_EQ(batch.actions(1).uncategorized_actions().search_tool_click().click_type(), 3);
}

TEST_F(ResourcesLoopback, AnAmplifierSummonPostsItsBytesAndGetsTheScriptedResources) {
    constexpr const char* kPath = "/proto_gs_api/summon/summon_amplifiers";
    proto_vantor::summon::SummonAmplifiersResponse scripted;
    scripted.add_resources()->set_amount(3);
    scripted.add_resources()->set_amount(4);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));

    std::string received;
    ASSERT_NE(
        resources::request_summonAmplifiersFree(1,
                                                [&](const proto_vantor::summon::SummonAmplifiersResponse* r) {
                                                    received = r->SerializeAsString();
                                                }),
        0u);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, scripted.SerializeAsString());

    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.summon.SummonRequest", "summon.proto", messageOf(records[0])),
              "count: 1\npayment_type: FREE\n");
}

TEST_F(ResourcesLoopback, RandomSetsOpenedWithoutAScriptGiveAnEmblemPerSetInFactionOrder) {
    std::string received;
    ASSERT_NE(resources::request_openRandomFactionEmblemSet(
                  ResourceType::CommonRandomFactionEmblemSet, 5,
                  [&](const proto_vantor::OpenRandomFactionEmblemSetResponse* r) {
                      received = game_test::fieldsOf(*r);
                  }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, "emblems { resource_type: 199 amount: 1 } emblems { resource_type: 200 amount: 1 } "
                        "emblems { resource_type: 201 amount: 1 } emblems { resource_type: 202 amount: 1 } "
                        "emblems { resource_type: 199 amount: 1 }");
}

} // namespace
