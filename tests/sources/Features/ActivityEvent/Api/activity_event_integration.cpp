// The activity events through real libcurl at the loopback fixture server:
// the owner enter's event, a collected checkpoint reward as the server
// received it (decoded by protoc) for the event and its summon variant,
// standings asked twice reaching the server once, and a main prize the
// server draws from the bundle's loot table once and lists collected after.
#include "sources/Context/Protocol/Proto/activity_event.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Features/ActivityEvent/Api/ActivityEvent.h"
#include "sources/Features/ActivityEvent/Api/activity_event_protocol.h"
#include "tests/sources/Context/Protocol/Proto/proto_test_tools.h"
#include "tests/support/context/fake_features.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_loopback.h"

#include <google/protobuf/text_format.h>

#include <algorithm>

namespace {

using activity_event::api::ActivityEvent;
using activity_event::api::ActivityEventSummon;
using Pass = activity_event::api::ActivityEventShop::GeneralPassLevel;

constexpr int64_t kNow = 1700000000;

class ActivityEventContextLoopback : public game_test::ContextLoopback {
protected:
    void SetUp() override {
        ContextLoopback::SetUp();
        ActivityEvent::registerFeature();
        ActivityEventSummon::registerFeature();
        game_test::installBundleConfig(23, "events_activity_event");
        ASSERT_TRUE(server.setServerTime(kNow));
    }
    void TearDown() override {
        ContextLoopback::TearDown();
        ActivityEventSummon::registerFeature(false);
        ActivityEvent::registerFeature(false);
    }
    void enter(const std::string& ownerFile) {
        ASSERT_TRUE(server.scenario(ownerFile));
        ASSERT_NO_FATAL_FAILURE(startContext());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
    }
    // Sends the pending actions; the last batch the server received.
    proto_vantor::ApplyOwnerActionRequest sendBatch() {
        gameAPI::protocol::flushUserActions();
        EXPECT_TRUE(pumpUntil([] { return gameAPI::protocol::testing::applyRequestsInFlight().empty(); }));
        const auto records = recordsOf(game_test::kApplyPath);
        proto_vantor::ApplyOwnerActionRequest batch;
        EXPECT_FALSE(records.empty());
        if (!records.empty()) {
            EXPECT_TRUE(batch.ParseFromString(messageOf(records.back())));
        }
        return batch;
    }
    static std::string decoded(const std::string& type, const std::string& bytes) {
        const auto text = proto_test::Protoc::decode(type, "user_actions.proto", bytes);
        EXPECT_TRUE(text.has_value()) << type;
        return text.value_or("");
    }
};

TEST_F(ActivityEventContextLoopback, ACollectedRewardReachesTheServerWithItsZeroBasedIndex) {
    ASSERT_NO_FATAL_FAILURE(enter("activity_event.textproto"));
    ActivityEvent* event = ActivityEvent::get();
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->isActive());
    EXPECT_EQ(event->getCheckpointsCount(), 25u);
    EXPECT_EQ(event->getPoints(), 250);
    ASSERT_TRUE(event->collectCheckpointReward(1, Pass::Free));
    const proto_vantor::ApplyOwnerActionRequest batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(decoded("proto_vantor.ActivityEventActions",
                      batch.actions(0).activity_event_actions().SerializeAsString()),
              "collect_activity_event_reward {\n  checkpoint_index: 1\n}\n");
}

TEST_F(ActivityEventContextLoopback, TheSummonVariantsRewardGoesToItsOwnActions) {
    ASSERT_NO_FATAL_FAILURE(enter("activity_event_summon.textproto"));
    ActivityEventSummon* event = ActivityEventSummon::get();
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->isActive());
    EXPECT_EQ(event->getPoints(), 250);
    ASSERT_TRUE(event->collectCheckpointReward(0, Pass::Free));
    const proto_vantor::ApplyOwnerActionRequest batch = sendBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(decoded("proto_vantor.activity_event_summon.ActivityEventSummonActions",
                      batch.actions(0).activity_event_summon_actions().SerializeAsString()),
              "collect_activity_event_summon_reward {\n}\n");
}

TEST_F(ActivityEventContextLoopback, StandingsAskedTwiceArePostedOnce) {
    constexpr const char* kPath = "/proto_gs_api/activity_event/get_rating";
    proto_vantor::activity_event::GetActivityEventRatingResponse standings;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "player { place: 3 points: 250 } players { profile { name: \"Anna\" } place: 1 points: 900 }",
        &standings));
    ASSERT_TRUE(server.script(
        {{"path", kPath}, {"result_b64", test_support::encodeBase64(standings.SerializeAsString())}}));
    ASSERT_NO_FATAL_FAILURE(enter("activity_event.textproto"));
    ActivityEvent* event = ActivityEvent::get();
    ASSERT_NE(event, nullptr);
    std::vector<uint32_t> places;
    const auto keep = [&](const activity_event::api::ActivityEventRatings::RatingsInfo& info) {
        places.push_back(info.place);
    };
    ASSERT_NE(event->getRatings().requestRatings(keep), 0u);
    ASSERT_TRUE(pumpUntil([&] { return !places.empty(); }));
    EXPECT_EQ(event->getRatings().requestRatings(keep), 0u);
    EXPECT_EQ(places, (std::vector<uint32_t>{3, 3}));
    const auto records = recordsOf(kPath);
    ASSERT_EQ(records.size(), 1u);
    proto_vantor::activity_event::GetActivityEventRatingRequest sent;
    ASSERT_TRUE(sent.ParseFromString(messageOf(records[0])));
    EXPECT_EQ(sent.hq_level(), 5u);
}

TEST_F(ActivityEventContextLoopback, AMainPrizeOpensOnceWithRewardsOfTheBundlesLootTable) {
    game_test::installBundleConfig(24, "events_activity_event_main_prize");
    ASSERT_NO_FATAL_FAILURE(enter("activity_event.textproto"));
    ActivityEvent* event = ActivityEvent::get();
    ASSERT_NE(event, nullptr);
    // The free track's fifth checkpoint holds the first prize type; the
    // ratings look at the base's level when the points change.
    game_test::FakeWarBase::get()->setHQLevel(5);
    event->addLevels(3);
    std::vector<gameAPI::Reward> opened;
    ASSERT_TRUE(event->openMainPrizeAtCheckpoint(
        4, Pass::Free,
        [&](const gameAPI::Reward& limited, const gameAPI::Reward& unique, const gameAPI::Reward& reward) {
            opened = {limited, unique, reward};
        }));
    ASSERT_TRUE(pumpUntil([&] { return !opened.empty(); }));
    uint32_t slots = 0;
    const std::vector<ActivityEvent::PossibleReward> table =
        event->getMainPrizePossibleRewards(ActivityEvent::MainPrizeType::Prize1, slots);
    EXPECT_TRUE(opened[0].isEmpty()) << "the player holds this prize's limited reward already";
    size_t items = 0;
    for (const gameAPI::Reward& reward : opened)
        for (const gameAPI::RewardItem& item : reward.getItems()) {
            ++items;
            EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const ActivityEvent::PossibleReward& entry) {
                return entry.reward.getItems().size() == 1 && entry.reward.getItems()[0] == item;
            }));
        }
    EXPECT_EQ(items, slots);
    EXPECT_FALSE(event->canCollectCheckpointReward(4, Pass::Free, true));

    int again = -1;
    ASSERT_NE(activity_event::api::protocol::request_openPrize(
                  gameAPI::Feature::Type::ActivityEvent, 4, Pass::Free,
                  [&](const proto_vantor::activity_event::OpenActivityEventPrizeResponse* response) {
                      again = response->reward().reward_items_size() + response->unique_reward().reward_items_size() +
                              response->limited_reward().reward_items_size();
                  }),
              0u);
    ASSERT_TRUE(pumpUntil([&] { return again >= 0; }));
    EXPECT_EQ(again, 0) << "a prize opens once";

    // A stale shop asks for a full enter.
    gameAPI::context::getFeatureByType(gameAPI::Feature::Type::Shop)->_markAsOutOfDate();
    ASSERT_NO_FATAL_FAILURE(enterOwner());
    ASSERT_NE(ActivityEvent::get(), nullptr);
    EXPECT_TRUE(ActivityEvent::get()->getCheckpointReward(4, Pass::Free).isCollected())
        << "the next enter lists the prize collected";
}

} // namespace
