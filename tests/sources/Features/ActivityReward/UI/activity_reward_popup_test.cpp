// The activity reward popup's element tree over a loaded feature: one
// control per card state, the collect taps with their reward popup, the
// renewal's busy indicator and the close at the day's end; the bonus popup's
// price row and its refused purchase start.
#include "tests/sources/Features/ActivityReward/UI/activity_reward_popup_fixture.h"

namespace activity_reward_ui_test {
namespace {

// Free cards first, then bonus cards, slot by slot.
TEST_F(ActivityRewardPopupTest, AnOpenSlotShowsCollectAndEveryBonusCardLeadsToTheBonus) {
    expectControls({Slot::Collected, Slot::Open, Slot::Waiting}, false,
                   {"", "collect", "collect", "collect", "", "collect"}, "IDS_DAILY_SUPPLY_MAIN_BUY_BONUS");
}

TEST_F(ActivityRewardPopupTest, TheWaitingCurrentSlotCountsDownAndLaterSlotsShowNothing) {
    expectControls({Slot::Collected, Slot::Waiting, Slot::Waiting}, false,
                   {"", "collect", "clock", "collect", "", "collect"}, "IDS_DAILY_SUPPLY_MAIN_BUY_BONUS");
}

TEST_F(ActivityRewardPopupTest, TheBoughtBonusOpensEveryUncollectedCard) {
    expectControls({Slot::Collected, Slot::Waiting}, true, {"", "collect", "collect", "collect"},
                   "IDS_MAIL_LIST_COLLECT_ALL");
}

TEST_F(ActivityRewardPopupTest, CollectingOpensTheRewardPopupAndRebuildsTheCards) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Open, Slot::Waiting}));
    PopupPage* popup = show();
    ASSERT_NE(popup, nullptr);
    test_support::tap(cards(popup)[0]->getChild("CollectBtn"));
    runFrames(5);
    EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"RewardPopup"});
    EXPECT_TRUE(ActivityReward::get()->isRewardCollected(0, false));
    // Slot 1 now waits for its cooldown and counts down.
    EXPECT_EQ(control(cards(popup)[0]), "");
    EXPECT_EQ(control(cards(popup)[2]), "clock");
}

TEST_F(ActivityRewardPopupTest, CollectAllPaysEverythingInOnePopupAndThenTurnsOff) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Open, Slot::Waiting}, true));
    PopupPage* popup = show();
    ASSERT_NE(popup, nullptr);
    test_support::tap(popup->getRoot()->findChild("MainBtn"));
    runFrames(5);
    EXPECT_EQ(RecordingPopup::opened(), std::vector<std::string>{"RewardPopup"});
    EXPECT_FALSE(ActivityReward::get()->hasUncollectedRewards());
    UIElement* main = popup->getRoot()->findChild("MainBtn");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isDisabled());
    EXPECT_EQ(keyUnder(main), "IDS_MAIL_LIST_COLLECT_ALL");
}

TEST_F(ActivityRewardPopupTest, TheRenewalShowsTheBusyIndicatorAndTheDayEndClosesThePopup) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Collected}, false, kNow + 30));
    PopupPage* popup = show();
    ASSERT_NE(popup, nullptr);
    // The day ends and renews at once: the popup rebuilds with the indicator.
    GSProtocol::testing::setServerTime(kNow + 30);
    runFrames(70);
    ASSERT_EQ(page_manager::getPopupsCount(), 1u);
    EXPECT_TRUE(requests_ui_indicator::isShown());
    EXPECT_EQ(control(cards(popup)[0]), "collect");
    ASSERT_TRUE(frames.pumpUntilReal([] { return !requests_ui_indicator::isShown(); }) >= 0);

    // A change seen after the end, before any renewal, closes it without its hide effect.
    GSProtocol::testing::setServerTime(ActivityReward::get()->getNextDayTime());
    event::sendEvent(ActivityReward::kChangedEvent);
    runFrames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(ActivityRewardPopupTest, TheDiscountBannerKeepsThePercentReadAtTheBuild) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Open}, false, kNow + 7200, kNow + 3600));
    PopupPage* popup = show();
    ASSERT_NE(popup, nullptr);
    UIElement* text = popup->getRoot()->findChild("MainBtn")->getChildByPath("Banner.Text");
    ASSERT_NE(text, nullptr);
    const uint32_t left = ActivityReward::get()->getDiscountTimeLeft();
    const std::string shown = text->findProp<UIPText>()->getText();
    EXPECT_TRUE(shown == std::string("-20<sz:16>%</sz> ") + ui_tools::timeToShortString(left, false).data() ||
                shown == std::string("-20<sz:16>%</sz> ") + ui_tools::timeToShortString(left + 1, false).data())
        << shown;
}

TEST_F(ActivityRewardPopupTest, TheBonusPopupAtThePlainPriceHasNoPriceRow) {
    expectBonusPopup(false);
}

TEST_F(ActivityRewardPopupTest, TheBonusPopupDuringTheDiscountShowsBothPrices) {
    expectBonusPopup(true);
}

TEST_F(ActivityRewardPopupTest, TheDayEndClosesBothPopups) {
    ASSERT_NO_FATAL_FAILURE(enter({Slot::Open}));
    PopupPage* popup = show();
    ASSERT_NE(popup, nullptr);
    test_support::tap(cards(popup)[1]->getChild("CollectBtn"));
    runFrames(90);
    ASSERT_EQ(page_manager::getPopupsCount(), 2u);
    GSProtocol::testing::setServerTime(ActivityReward::get()->getNextDayTime());
    event::sendEvent(ActivityReward::kChangedEvent);
    runFrames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST(ActivityRewardCard, ItemScaleByWhatIsLeft) {
    using activity_reward::ui::lib::itemScale;
    EXPECT_FLOAT_EQ(itemScale(1, true), 0.315f);
    EXPECT_FLOAT_EQ(itemScale(1, false), 0.45f);
    EXPECT_FLOAT_EQ(itemScale(3, true), 0.225f);
    EXPECT_FLOAT_EQ(itemScale(0, false), 0.45f) << "a reward of only activity points";
}

} // namespace
} // namespace activity_reward_ui_test
