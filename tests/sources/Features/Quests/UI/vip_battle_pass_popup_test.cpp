// The VIP battle pass popup over passes loaded from owner states: the track's
// columns and the main prize by the number of checkpoints, the bars and the
// collect buttons by the points, the empty pass, and where the track stays
// after a collect and after the pass changed.
#include "tests/sources/Features/Quests/UI/vip_battle_pass_popup_fixture.h"

namespace battle_pass_test {
namespace {

TEST_F(VipBattlePassPopupTest, ShowingRecordsTheVisitAndMarksThePassSeen) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20}, 5));
    const size_t posted = gameAPI::protocol::testing::applyRequestsInFlight().size();
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    gameAPI::protocol::flushUserActions();
    const auto& inFlight = gameAPI::protocol::testing::applyRequestsInFlight();
    std::string visits;
    for (size_t i = posted; i < inFlight.size(); ++i) {
        proto_vantor::ApplyOwnerActionRequest batch;
        ASSERT_TRUE(batch.ParseFromString(gs_test::sentEnvelope(inFlight[i]).serialized_message()));
        visits += batch.DebugString();
    }
    EXPECT_NE(visits.find("PAGE_VIP_BATTLE_PASS"), std::string::npos) << visits;
    EXPECT_TRUE(VipBattlePass::get()->isUpdateSeen());
    EXPECT_EQ(popup->getRoot()->getChildByPath("Screen.Timer")->findProp<UIPLocalizable>()->getKey(),
              "IDS_QUESTS_ENDS_IN");
}

TEST_F(VipBattlePassPopupTest, TwoCheckpointsMakeOneFirstColumnBesideTheMainPrize) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20}, 5));
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const UIElement* first = column(popup, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(column(popup, 1), nullptr);
    EXPECT_FLOAT_EQ(first->getSize().x, 174.0f);
    EXPECT_NE(first->getChild("Divider"), nullptr);
    EXPECT_EQ(conditionOf(first), "10");
    EXPECT_FLOAT_EQ(barOf(first), 50.0f);
    const UIElement* prize = paper(popup)->getChild("MainPrize");
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(conditionOf(prize), "20");
    EXPECT_FLOAT_EQ(barOf(prize), 0.0f);
}

TEST_F(VipBattlePassPopupTest, ALoneCheckpointFillsTheMainPrizeBarOnceReached) {
    for (uint32_t points : {9u, 10u}) {
        SCOPED_TRACE(points);
        ASSERT_NO_FATAL_FAILURE(enter({10}, points));
        VipBattlePassPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(track(popup)->getFirstChild(), nullptr);
        const UIElement* prize = paper(popup)->getChild("MainPrize");
        ASSERT_NE(prize, nullptr);
        EXPECT_FLOAT_EQ(barOf(prize), points >= 10 ? 100.0f : 0.0f);
        EXPECT_EQ(collectButton(prize) != nullptr, points >= 10);
        popup->closeImmediately();
        run(3);
    }
}

TEST_F(VipBattlePassPopupTest, PointsAtAConditionFillItsSegmentAndOfferTheCollect) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20, 30, 40}, 10));
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    struct Case {
        int index;
        float bar;
        bool button;
        float width;
    };
    // Checkpoint 2 is the last column, the fourth the main prize.
    for (const Case& c :
         {Case{0, 100.0f, true, 174.0f}, Case{1, 0.0f, false, 171.0f}, Case{2, 0.0f, false, 174.0f}}) {
        SCOPED_TRACE(c.index);
        const UIElement* holder = column(popup, c.index);
        ASSERT_NE(holder, nullptr);
        EXPECT_FLOAT_EQ(barOf(holder), c.bar);
        EXPECT_EQ(collectButton(holder) != nullptr, c.button);
        EXPECT_FLOAT_EQ(holder->getSize().x, c.width);
        EXPECT_EQ(holder->getChild("Divider") != nullptr, c.index != 2);
    }
    EXPECT_EQ(column(popup, 3), nullptr);
}

TEST_F(VipBattlePassPopupTest, ConditionsThatFallGiveFullOrEmptySegments) {
    ASSERT_NO_FATAL_FAILURE(enter({30, 10, 20}, 15));
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(barOf(column(popup, 0)), 50.0f);
    EXPECT_FLOAT_EQ(barOf(column(popup, 1)), 100.0f);
    EXPECT_FLOAT_EQ(barOf(paper(popup)->getChild("MainPrize")), 50.0f);
}

TEST_F(VipBattlePassPopupTest, APassWithoutCheckpointsShowsAnEmptyTrack) {
    ASSERT_NO_FATAL_FAILURE(enter({}, 5));
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(track(popup), nullptr);
    EXPECT_EQ(track(popup)->getFirstChild(), nullptr);
    EXPECT_EQ(paper(popup)->getChild("MainPrize"), nullptr);
}

TEST_F(VipBattlePassPopupTest, CollectingKeepsTheTrackAndAChangeGoesToTheLastCollected) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 200));
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    game_test::takePendingBatch();
    scroller(popup)->scrollTo({100.0f, 0.0f});
    ASSERT_FLOAT_EQ(scroller(popup)->getOffset().x, 100.0f);

    // The button's tap rebuilds the track it sits in.
    test_support::tap(collectButton(column(popup, 1)));
    run(3);
    EXPECT_TRUE(VipBattlePass::get()->getReward(1, false, false).isCollected());
    EXPECT_FLOAT_EQ(scroller(popup)->getOffset().x, 100.0f);
    EXPECT_EQ(collectButton(column(popup, 1)), nullptr);
    EXPECT_EQ(game_test::takeActionTexts().size(), 1u);
    const Page* top = page_manager::getPopup(0, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getName(), "RewardPopup");

    ASSERT_TRUE(VipBattlePass::get()->collectReward(3, false));
    event::sendEvent(VipBattlePass::kChangedEvent, nullptr);
    // Column 3 begins after 174 + 2 x 171.
    EXPECT_FLOAT_EQ(scroller(popup)->getOffset().x, 516.0f - 20.0f);
}

TEST_F(VipBattlePassPopupTest, TheMainPrizeKeepsCloseToTheLastColumnAtTheTracksEnd) {
    ASSERT_NO_FATAL_FAILURE(enter({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 5));
    VipBattlePassPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const UIElement* prize = paper(popup)->getChild("MainPrize");
    const UIElement* last = column(popup, 10);
    ASSERT_NE(prize, nullptr);
    ASSERT_NE(last, nullptr);
    const float start = prize->getAbsPos().x;
    ASSERT_GT(last->getAbsPos().x, start) << "the last column begins off the track's view";
    // At the end the column lies more than 176 left of the panel's place.
    scroller(popup)->scrollTo({2000.0f, 0.0f});
    ASSERT_GT(start - last->getAbsPos().x, 176.0f);
    EXPECT_FLOAT_EQ(prize->getAbsPos().x, last->getAbsPos().x + 176.0f);
    scroller(popup)->scrollTo({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(prize->getAbsPos().x, start);
}

} // namespace
} // namespace battle_pass_test
