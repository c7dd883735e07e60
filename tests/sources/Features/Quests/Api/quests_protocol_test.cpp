// The quest wrappers and the quest-list conversion: each call against the
// owner action it records or the request it posts.
#include "sources/Features/Quests/Api/quests_protocol.h"
#include "tests/support/game/enum_conversion.h"
#include "tests/support/game/wrapper_harness.h"

namespace {

namespace protocol = quests::api::protocol;
using Aggregator = quests::api::Quest::AggregatorType;
using gameAPI::protocol::InputPolicy;

constexpr int kUncategorized = 3, kQuests = 24;

class QuestWrappers : public game_test::WrapperTest {};

TEST(QuestConversion, AddsOneInsideTheSixListsAndReportsZeroOutside) {
    game_test::expectEnumConversion([](int v) { return int(quests::api::toProto(Aggregator(v))); }, 6,
                                    "AggregatorType", "Quests/Api/Quest.cpp");
}

TEST_F(QuestWrappers, EachActionRecordsItsCaseAndFields) {
    const ActionCase cases[] = {
        // The bootcamp list (3) travels as BOOTCAMP_QUESTS (4).
        {"vip quest reward", [] { protocol::action_collectQuestReward(Aggregator::Bootcamp, 7, true); },
         kUncategorized, 4, "aggregator_type: 4 quest_index: 7 is_vip_reward: true"},
        // The flag is always written, so false and index 0 travel as absent.
        {"plain quest reward", [] { protocol::action_collectQuestReward(Aggregator::Daily, 0, false); },
         kUncategorized, 4, "aggregator_type: 1"},
        {"list reward", [] { protocol::action_collectAggregatorReward(Aggregator::Story); }, kQuests, 2,
         "aggregator_type: 6"},
    };
    expectActions(cases);
}

TEST_F(QuestWrappers, AnInvalidListIsReportedAndSentAsZero) {
    test_support::logs().expectLog(
        test_support::checkReport("!\"Invalid \" \"AggregatorType\" \" enum value!!!\""));
    const game_test::RecordedAction action =
        recordOne([] { protocol::action_collectQuestReward(Aggregator::Num, 2, true); });
    EXPECT_EQ(action.fields, "quest_index: 2 is_vip_reward: true");
}

TEST_F(QuestWrappers, NewQuestsAreAskedForOneListAndAFailureRestarts) {
    const PostCase cases[] = {
        {"weekly",
         [&] {
             return post<proto_vantor::GetQuestsRequest, proto_vantor::GetQuestsResponse>(
                 [](protocol::QuestsCallback cb) {
                     return protocol::request_getQuests(Aggregator::Weekly, cb);
                 });
         },
         "/proto_gs_api/owner/get_quests", "aggregator_types: 2", InputPolicy::BlockInputLateIndicator},
    };
    expectPosts(cases);
}

} // namespace
