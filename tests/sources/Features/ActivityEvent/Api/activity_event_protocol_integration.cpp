// The activity-event wrappers through real libcurl at the loopback fixture
// server: quest progress as the server received it, and the summon event's
// prize on its own path.
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = activity_event::api::protocol;
namespace messages = proto_vantor::activity_event;
using Aggregator = activity_event::api::ActivityEventQuests::AggregatorType;
using Pass = activity_event::api::ActivityEventShop::GeneralPassLevel;
using Type = gameAPI::Feature::Type;

class ActivityEventLoopback : public game_test::WrapperLoopback {};

TEST_F(ActivityEventLoopback, ProgressArrivesAndTheSummonPrizeTakesItsPath) {
    protocol::action_setQuestsProgress(Type::ActivityEvent,
                                       {{.uid = "d1", .aggregatorType = Aggregator::Daily, .counter = 3}});
    protocol::action_collectReward(Type::ActivityEventSummon, 1, Pass::General2);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(1).uid(), batch.actions(0).uid() + 1);
    EXPECT_EQ(
        decoded("proto_vantor.ActivityEventActions", "user_actions.proto",
                batch.actions(0).activity_event_actions().SerializeAsString()),
        "set_activity_event_quest_progress {\n  quests {\n    aggregator_type: DAILY_QUESTS\n    quest_id: "
        "\"d1\"\n    counter: 3\n  }\n}\n");
    EXPECT_EQ(batch.actions(1)
                  .activity_event_summon_actions()
                  .collect_activity_event_summon_reward()
                  .general_reward_index(),
              1u);

    constexpr const char* kPath = "/proto_gs_api/activity_event_summon/open_activity_event_summon_prize";
    messages::OpenActivityEventPrizeResponse scripted;
    scripted.mutable_unique_reward()->set_is_collected(true);
    ASSERT_TRUE(scriptAnswer(kPath, scripted));
    int unique = -1;
    ASSERT_NE(protocol::request_openPrize(Type::ActivityEventSummon, 2, Pass::Free,
                                          [&](const messages::OpenActivityEventPrizeResponse* response) {
                                              unique = response->has_unique_reward() ? 1 : 0;
                                          }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return unique >= 0; }));
    EXPECT_EQ(unique, 1);
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    // The summon path carries the summon event's own request message.
    EXPECT_EQ(decoded("proto_vantor.activity_event_summon.OpenActivityEventSummonPrizeRequest",
                      "activity_event_summon.proto", messageOf(records[0])),
              "level: 3\n");
}

} // namespace
