// The quest wrappers through real libcurl at the loopback fixture server: the
// rewards as the server received them, and the new quests of a list.
#include "sources/Features/Quests/Api/quests_protocol.h"
#include "tests/support/game/wrapper_loopback.h"

namespace {

namespace protocol = quests::api::protocol;
using Aggregator = quests::api::Quest::AggregatorType;

class QuestLoopback : public game_test::WrapperLoopback {};

TEST_F(QuestLoopback, RewardsArriveInOrderAndNewQuestsReachTheCallback) {
    protocol::action_collectQuestReward(Aggregator::Campaign, 3, true);
    protocol::action_collectAggregatorReward(Aggregator::DailyLogin);
    const auto batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 2);
    EXPECT_EQ(batch.actions(0).uid(), uint32_t(kBaseUid));
    EXPECT_EQ(batch.actions(1).uid(), uint32_t(kBaseUid + 1));
    EXPECT_EQ(batch.actions(0).uncategorized_actions().collect_quest_reward().aggregator_type(),
              proto_vantor::CAMPAIGN_QUESTS);
    EXPECT_FALSE(batch.actions(1).quests_actions().collect_quest_aggregator_reward().is_vip_reward());

    constexpr const char* kPath = "/proto_gs_api/owner/get_quests";
    proto_vantor::GetQuestsResponse scripted;
    scripted.add_vip_safes();
    ASSERT_TRUE(scriptAnswer(kPath, scripted));
    int safes = -1;
    ASSERT_NE(protocol::request_getQuests(Aggregator::Daily,
                                          [&](const proto_vantor::GetQuestsResponse* response) {
                                              safes = response->vip_safes_size();
                                          }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return safes >= 0; }));
    EXPECT_EQ(safes, 1);
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(decoded("proto_vantor.GetQuestsRequest", "owner.proto", messageOf(records[0])),
              "aggregator_types: DAILY_QUESTS\n");
}

} // namespace
