// The supply loaded from an owner state: cooldowns of at least a minute, the
// current reward and its countdown, the collection with its next cooldown,
// event 209 and owner action, and the timer that fires once per due reward.
#include "sources/Features/Supply/Api/Supply.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "sources/Context/Protocol/Proto/owner.pb.h"
#include "tests/support/base/check_text.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <google/protobuf/text_format.h>

namespace {

using supply::api::Supply;

constexpr int64_t kNow = 1000000;

class SupplyTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Supply::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(beginSession());
        mChanges = 0;
        mListener.regEvent(Supply::kChangedEvent, [this](void*) { ++mChanges; });
    }
    void TearDown() override {
        ContextTest::TearDown();
        Supply::registerFeature(false);
    }

    // Items of 10 gold each: (collect_at, cooldown, collected).
    void enter(std::initializer_list<std::tuple<int64_t, uint32_t, bool>> items) {
        proto_vantor::OwnerEnterResponse response;
        for (const auto& [collectAt, cooldown, collected] : items) {
            proto_vantor::SupplyItem* item = response.mutable_supply()->add_supply_items();
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
                "reward_items { reward_item_type: RESOURCE resource_info { resource_type: GOLD amount: 10 } "
                "}",
                item->mutable_reward()));
            item->mutable_reward()->set_is_collected(collected);
            item->set_collect_at(static_cast<uint32_t>(collectAt));
            item->set_cooldown(cooldown);
        }
        enterOwner(response);
        GSProtocol::testing::setServerTime(kNow);
    }
    static Supply& supply() { return *Supply::get(); }
    // Moves the server clock and runs two seconds of frames, so the
    // one-second timers tick.
    void advance(int64_t seconds) {
        GSProtocol::testing::setServerTime(GSProtocol::getServerTimeCurrent() + seconds);
        for (int i = 0; i < 130; ++i)
            frame();
    }

    event::SmartListener mListener;
    int mChanges = 0;
};

TEST_F(SupplyTest, CooldownsWaitAtLeastAMinute) {
    ASSERT_NO_FATAL_FAILURE(
        enter({{0, 0, false}, {0, 30, false}, {0, 60, false}, {0, 61, false}, {0, 0, false}}));
    const int64_t cooldowns[] = {30, 60, 61, 0};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(supply().collectCurrentReward());
        EXPECT_EQ(supply().getSecondsToReward(i + 1), uint32_t(std::max<int64_t>(cooldowns[i], 60))) << i;
        advance(100);
    }
}

TEST_F(SupplyTest, CollectingStartsTheNextCooldownFromNowAndRecordsTheAction) {
    // The server's time for the second item is ignored once the first is collected.
    ASSERT_NO_FATAL_FAILURE(enter({{kNow - 10, 60, false}, {kNow + 5000, 90, false}}));
    game_test::takePendingBatch();
    EXPECT_EQ(supply().getCurrentRewardIndex(), 0);
    EXPECT_TRUE(supply().canCollectCurrentReward());
    EXPECT_EQ(supply().getSecondsToReward(0), 0u);

    ASSERT_TRUE(supply().collectCurrentReward());
    EXPECT_TRUE(supply().getReward(0).isCollected());
    EXPECT_EQ(mChanges, 1);
    EXPECT_EQ(supply().getCurrentRewardIndex(), 1);
    EXPECT_FALSE(supply().canCollectCurrentReward());
    EXPECT_EQ(supply().getSecondsToReward(1), 90u);
    const proto_vantor::ApplyOwnerActionRequest batch = game_test::takePendingBatch();
    ASSERT_EQ(batch.actions_size(), 1);
    EXPECT_EQ(batch.actions(0).uncategorized_actions().collect_supply_reward().any_int(), 777);

    test_support::logs().expectLog(
        test_support::checkReport("!\"Fail to \" \"canCollectCurrentReward()\"\" !!!\""));
    EXPECT_FALSE(supply().collectCurrentReward());
    EXPECT_EQ(mChanges, 1);
    EXPECT_EQ(game_test::takePendingBatch().actions_size(), 0);
}

TEST_F(SupplyTest, TheTimerFiresOnceWhenTheRewardIsDue) {
    ASSERT_NO_FATAL_FAILURE(enter({{0, 60, false}, {0, 60, false}}));
    ASSERT_TRUE(supply().collectCurrentReward());
    mChanges = 0;
    advance(30);
    EXPECT_EQ(mChanges, 0);
    advance(35);
    EXPECT_EQ(mChanges, 1);
    EXPECT_TRUE(supply().canCollectCurrentReward());
    advance(100);
    EXPECT_EQ(mChanges, 1);
    // Collecting the last reward arms nothing more.
    ASSERT_TRUE(supply().collectCurrentReward());
    advance(100);
    EXPECT_EQ(mChanges, 2);
}

TEST_F(SupplyTest, AFinishedChainHasNothingToCollect) {
    ASSERT_NO_FATAL_FAILURE(enter({{0, 60, true}, {0, 60, true}}));
    EXPECT_FALSE(supply().hasUncollectedRewards());
    EXPECT_EQ(supply().getCurrentRewardIndex(), -1);
    EXPECT_FALSE(supply().canCollectCurrentReward());
    advance(100);
    EXPECT_EQ(mChanges, 0);

    test_support::logs().expectLog(test_support::checkReport("!\"(int)index\" \" less than \" \"0\""));
    test_support::logs().expectLog(
        test_support::checkReport("!\"(int)index\" \" greater than \" \"(int)mItems.size()-1\""));
    EXPECT_TRUE(supply().getReward(-1).isEmpty());
    EXPECT_EQ(supply().getSecondsToReward(2), 0u);
}

} // namespace
