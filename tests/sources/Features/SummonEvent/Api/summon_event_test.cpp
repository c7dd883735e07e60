// The summon event on the virtual clock with its pictures downloaded through
// the image loader: when it runs, its points for gained units, its
// checkpoints' collection and owner action, the leading run of reached
// checkpoints, bad indices, and its end timer.
#include "sources/Features/SummonEvent/Api/SummonEvent.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/network/GSProtocol/GSProtocol.h"
#include "tests/sources/Features/SummonEvent/Api/summon_event_script.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/config_plists.h"
#include "tests/support/game/context_fixture.h"
#include "tests/support/game/wrapper_harness.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using summon_event::api::SummonEvent;
using summon_event_test::SummonEventScript;
using Tier = gameAPI::Unit::Tier;

constexpr int64_t kNow = 1000000;

class SummonEventTest : public game_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        SummonEvent::registerFeature();
        GSProtocol::testing::setServerTime(kNow);
        // Points for the epic tier alone, a table the bundle's (every tier) is not.
        ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
            26, "<key>points</key><dict><key>epic</key><integer>4</integer></dict>"));
        ASSERT_NO_FATAL_FAILURE(beginSession());
        ASSERT_NO_FATAL_FAILURE(enterOwner());
        GSProtocol::testing::setServerTime(kNow);
        game_test::takePendingBatch();
        mScript = std::make_unique<SummonEventScript>(frames);
        mListener.regEvent(SummonEvent::kTimerEvent, [this](void*) { ++mTimerEvents; });
    }
    void TearDown() override {
        gameAPI::context::stop();
        mScript.reset();
        ContextTest::TearDown();
        SummonEvent::registerFeature(false);
    }
    static SummonEvent& event() { return *SummonEvent::get(); }
    // Checkpoints of 5 gold each, of these conditions, and the points.
    static proto_vantor::SummonEvent withCheckpoints(std::initializer_list<uint32_t> conditions,
                                                     uint32_t points) {
        proto_vantor::SummonEvent message = SummonEventScript::running(3600);
        const proto_vantor::SummonEventCheckpoint first = message.checkpoints(0);
        message.clear_checkpoints();
        for (uint32_t condition : conditions) {
            proto_vantor::SummonEventCheckpoint* checkpoint = message.add_checkpoints();
            *checkpoint = first;
            checkpoint->set_condition(condition);
        }
        message.set_points(points);
        return message;
    }

    std::unique_ptr<SummonEventScript> mScript;
    event::SmartListener mListener;
    int mTimerEvents = 0;
};

TEST_F(SummonEventTest, WithoutTheEventNothingRunsOrLoads) {
    EXPECT_EQ(event().getCheckpointsCount(), 0);
    EXPECT_FALSE(event().isActive());
    EXPECT_FALSE(event().hasRewardToCollect());
    EXPECT_TRUE(mScript->stream().started.empty());
    event().addPointsForUnit(Tier::Epic);
    EXPECT_EQ(event().getPoints(), 0u);
}

TEST_F(SummonEventTest, ItRunsOnlyWithBothPictures) {
    proto_vantor::SummonEvent message = SummonEventScript::running(3600);
    message.mutable_content()->clear_background_url();
    ASSERT_NO_FATAL_FAILURE(mScript->load(message, 1));
    EXPECT_NE(event().getBannerMaterial(), nullptr);
    EXPECT_EQ(event().getBackgroundMaterial(), nullptr);
    EXPECT_FALSE(event().getBanner().empty());
    EXPECT_FALSE(event().isActive());
    event().addPointsForUnit(Tier::Epic);
    EXPECT_EQ(event().getPoints(), 0u) << "no points before it runs";

    ASSERT_NO_FATAL_FAILURE(mScript->run(3600));
    event().addPointsForUnit(Tier::Epic);
    event().addPointsForUnit(Tier::Rare);
    EXPECT_EQ(event().getPoints(), 4u) << "a tier the config does not list earns nothing";
}

TEST_F(SummonEventTest, ACheckpointIsCollectedOnceWhenThePointsReachIt) {
    ASSERT_NO_FATAL_FAILURE(mScript->load(withCheckpoints({5, 10}, 10)));
    EXPECT_TRUE(event().canCollectReward(1)) << "points equal to the condition";
    EXPECT_TRUE(event().hasRewardToCollect());
    ASSERT_TRUE(event().collectReward(1));
    EXPECT_TRUE(event().getCheckpointReward(1).isCollected());
    EXPECT_EQ(game_test::takeActionTexts(), std::vector<std::string>{"3.12 checkpoint_index: 1"});

    test_support::logs().expectLog("!\"Fail to \" \"canCollectReward(index)\"\" !!!\"");
    EXPECT_FALSE(event().collectReward(1));
    EXPECT_TRUE(game_test::takeActionTexts().empty());
}

TEST_F(SummonEventTest, OnlyTheLeadingRunOfReachedCheckpointsCounts) {
    ASSERT_NO_FATAL_FAILURE(mScript->load(withCheckpoints({5, 20, 10}, 12)));
    ASSERT_TRUE(event().collectReward(0));
    EXPECT_TRUE(event().canCollectReward(2)) << "each index judged by itself";
    EXPECT_FALSE(event().hasRewardToCollect()) << "the run ends at the checkpoint needing 20";
}

TEST_F(SummonEventTest, BadIndicesGiveNeutralValues) {
    ASSERT_NO_FATAL_FAILURE(mScript->load(withCheckpoints({5, 10}, 50)));
    test_support::logs().expectLog("!\"(int)index\" \" less than \" \"0\"");
    test_support::logs().expectLog("!\"(int)index\" \" greater than \" \"(int)mCheckpoints.size()-1\"");
    for (int index : {-1, event().getCheckpointsCount()}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(event().getCheckpointCondition(index), 0u);
        EXPECT_TRUE(event().getCheckpointReward(index).isEmpty());
        EXPECT_FALSE(event().canCollectReward(index));
    }
}

TEST_F(SummonEventTest, TheEndSendsItsEventAndMarksTheEventOutOfDate) {
    ASSERT_NO_FATAL_FAILURE(mScript->run(30));
    const int64_t end = GSProtocol::getServerTimeCurrent() + event().getSecondsLeft();
    GSProtocol::testing::setServerTime(end - 10);
    for (int i = 0; i < 130; ++i)
        frame();
    EXPECT_EQ(mTimerEvents, 0);
    GSProtocol::testing::setServerTime(end + 1);
    for (int i = 0; i < 130; ++i)
        frame();
    EXPECT_EQ(mTimerEvents, 1);
    EXPECT_TRUE(event().isOutOfDate());
    EXPECT_FALSE(event().isActive());
    event().addPointsForUnit(Tier::Epic);
    EXPECT_EQ(event().getPoints(), 0u) << "no points after the end";
}

} // namespace
