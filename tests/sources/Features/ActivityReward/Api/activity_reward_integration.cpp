// The activity reward through real libcurl at the loopback fixture server: a
// collected free reward goes out at once, before the batching delay, as the
// server received it (decoded by protoc), with events 210 and 211 and its
// quest event.
#include "sources/CommonApi/QuestEvent/QuestEvent.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol.h"
#include "sources/Features/ActivityReward/Api/ActivityReward.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/context_loopback.h"

#include <string>
#include <vector>

namespace {

using activity_reward::api::ActivityReward;
using QuestType = gameAPI::QuestEvent::Type;

constexpr int64_t kNow = 1700000000;

class QuestEvents : public gameAPI::QuestEvent::Listener {
public:
    void onQuestEvent(QuestType type, uint32_t value, int32_t) override {
        if (type == QuestType::CollectActivityReward)
            values.push_back(value);
    }
    std::vector<uint32_t> values;
};

class ActivityRewardLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ActivityReward::registerFeature();
        ASSERT_TRUE(server.setServerTime(kNow));
        gameAPI::QuestEvent::addListener(&mQuests);
    }
    void TearDown() override {
        gameAPI::QuestEvent::removeListener(&mQuests);
        ContextLoopback::TearDown();
        ActivityReward::registerFeature(false);
    }

    QuestEvents mQuests;
};

TEST_F(ActivityRewardLoopback, AFreeRewardIsSentAtOnceWithItsOneBasedNumber) {
    ASSERT_TRUE(server.scenario("activity_reward.textproto"));
    ASSERT_NO_FATAL_FAILURE(startContext());
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    ActivityReward* feature = ActivityReward::get();
    ASSERT_NE(feature, nullptr);
    ASSERT_TRUE(feature->canCollectReward(0, false));

    std::vector<int> events;
    event::SmartListener listener;
    listener.regEvent(ActivityReward::kChangedEvent, [&](void*) { events.push_back(210); });
    listener.regEvent(ActivityReward::kFreeCollectedEvent, [&](void*) { events.push_back(211); });
    feature->collectReward(0, false);
    EXPECT_EQ(events, (std::vector<int>{210, 211}));
    EXPECT_EQ(mQuests.values, std::vector<uint32_t>{1});
    EXPECT_EQ(feature->getTimeToCollect(1), 600u);

    // The owner batches actions for five seconds; this one is posted at once.
    EXPECT_EQ(gameAPI::protocol::testing::applyRequestsInFlight().size(), 1u);
    ASSERT_TRUE(pumpUntil([this] { return !recordsOf(game_test::kApplyPath).empty(); }));
    proto_vantor::ApplyOwnerActionRequest batch;
    ASSERT_TRUE(batch.ParseFromString(messageOf(recordsOf(game_test::kApplyPath).back())));
    ASSERT_EQ(batch.actions_size(), 1);
    const auto text = proto_test::Protoc::decode("proto_vantor.UncategorizedActions", "user_actions.proto",
                                                 batch.actions(0).uncategorized_actions().SerializeAsString());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "collect_activity_reward {\n  reward_number: 1\n}\n");
}

} // namespace
