// The points purchase over loaded passes: the slider's range and snapping,
// the gold price on the buy button, the reward list kept while the number of
// reached checkpoints stays, the purchase and its refusal, and a pass without
// a step to sell in.
#include "tests/sources/Features/Quests/UI/battle_pass_popup_fixture.h"

#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/UIPSlider.h"
#include "sources/Tools/UI/resource_tool.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace battle_pass_ui_test {
namespace {

using test_support::checkReport;
using test_support::logs;
using R = gameAPI::resource::Type;

class BuyPointsPopupTest : public BattlePassPopupTest {
protected:
    void SetUp() override {
        BattlePassPopupTest::SetUp();
        resource_tool::testing::reset();
    }
    BattlePassBuyPointsPopup* openBuy(Programme type = Programme::BattlePass) {
        return showFor<BattlePassBuyPointsPopup>(Page::Params(UniParam<1024u>(type)), 90);
    }
    static UIElement* find(BattlePassBuyPointsPopup* popup, const char* name) {
        return popup->getRoot()->findChild(name);
    }
    static std::string price(BattlePassBuyPointsPopup* popup) {
        return textOf(find(popup, "BuyButton")->getChildByPath("Content.Align.Value"));
    }
    static void drag(BattlePassBuyPointsPopup* popup, int percent) {
        UIElement* thumb = find(popup, "Slider");
        thumb->sendEvent(thumb, UIPSlider::kType, UIPSlider::Changed, uint64_t(percent));
    }
    static UIElement* rewards(BattlePassBuyPointsPopup* popup) {
        return find(popup, "Rewards")->getProp<UIPScroller>()->getContainer()->getFirstChild();
    }
};

TEST_F(BuyPointsPopupTest, TheSliderRunsInCheckpointStepsToThePointsMissing) {
    // 250 points missing to the last checkpoint, one checkpoint every 100.
    ASSERT_NO_FATAL_FAILURE(load(season(2 * kDay, {0, 100, 200, 300}, 50)));
    BattlePassBuyPointsPopup* popup = openBuy();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAmount(), 100);
    EXPECT_EQ(paramOf(find(popup, "Amount"), "&amount"), "100");
    EXPECT_EQ(price(popup), "100");
    struct Case {
        int percent;
        int amount;
    };
    // 100 + trunc(p × 1.5), inner values snapped to hundreds.
    for (const Case& c : {Case{100, 250}, Case{50, 200}, Case{20, 100}, Case{0, 100}, Case{70, 200}}) {
        SCOPED_TRACE(c.percent);
        drag(popup, c.percent);
        EXPECT_EQ(popup->getAmount(), c.amount);
        EXPECT_EQ(price(popup), std::to_string(c.amount));
    }
}

TEST_F(BuyPointsPopupTest, TheRewardListChangesOnlyWithTheReachedCheckpoints) {
    ASSERT_NO_FATAL_FAILURE(load(season(2 * kDay, {0, 100, 200, 300}, 50)));
    BattlePassBuyPointsPopup* popup = openBuy();
    ASSERT_NE(popup, nullptr);
    // 50 + 100 reaches the checkpoint at 100.
    const UIElement* first = rewards(popup);
    ASSERT_NE(first, nullptr);
    drag(popup, 30);
    EXPECT_EQ(popup->getAmount(), 100);
    EXPECT_EQ(rewards(popup), first);
    drag(popup, 100);
    EXPECT_EQ(popup->getAmount(), 250);
    EXPECT_NE(rewards(popup), nullptr);
    EXPECT_NE(rewards(popup), first);
}

TEST_F(BuyPointsPopupTest, BuyingSpendsTheGoldAndClosesAfterTheEndOnlyWarns) {
    ASSERT_NO_FATAL_FAILURE(load(season(2 * kDay, {0, 100, 200}, 50)));
    PlayerProfile::get().setResourceAmount({R::Gold, 120});
    BattlePassBuyPointsPopup* popup = openBuy();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(find(popup, "BuyButton")));
    EXPECT_EQ(pass().getPoints(), 150u);
    EXPECT_EQ(PlayerProfile::get().getResourceAmount(R::Gold), 20u);
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_TRUE(resource_tool::testing::warnings().empty());

    popup = openBuy();
    ASSERT_NE(popup, nullptr);
    GSProtocol::testing::setServerTime(kNow + 3 * int64_t(kDay));
    ASSERT_NO_FATAL_FAILURE(tap(find(popup, "BuyButton")));
    EXPECT_EQ(pass().getPoints(), 150u);
    ASSERT_EQ(resource_tool::testing::warnings().size(), 1u);
    EXPECT_EQ(resource_tool::testing::warnings()[0].getAmount(R::Gold), 50u);
}

TEST_F(BuyPointsPopupTest, GoldPerPointRoundsThePriceUp) {
    ASSERT_NO_FATAL_FAILURE(game_test::installConfigText(
        42, "<key>battle_pass</key><dict><key>gold_per_battle_pass_point</key><real>1.5</real>"
            "<key>num_hours_to_buy_points</key><integer>72</integer></dict>"));
    ASSERT_NO_FATAL_FAILURE(load(season(2 * kDay, {0, 7, 14}, 0)));
    BattlePassBuyPointsPopup* popup = openBuy();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getAmount(), 7);
    EXPECT_EQ(price(popup), "11");
}

TEST_F(BuyPointsPopupTest, APassWithoutAStepClosesWithAReport) {
    ASSERT_NO_FATAL_FAILURE(load(season(2 * kDay, {10}, 0)));
    logs().expectLog("greater than ");
    logs().expectLog(checkReport("step > 0"));
    ASSERT_TRUE(PopupPage::show(BattlePassBuyPointsPopup::kPageName,
                                Page::Params(UniParam<1024u>(Programme::BattlePass)), nullptr));
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace battle_pass_ui_test
