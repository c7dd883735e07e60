// The activity event's main popup over the entered event: the frame (tabs,
// header, bars, timer) of both variants, the engine events it follows, the
// tasks tab's groups, order, offer and collection, and the shop tab's cards.
#include "sources/Tools/UI/ui_popup_queue.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"

#include <algorithm>

namespace activity_event_ui_test {
namespace {

namespace messages = proto_vantor::activity_event;
using Tab = ActivityEventMainPopup::TabType;

// The tab buttons' labels, left to right, each with whether it has a marker.
std::vector<std::pair<std::string, bool>> tabButtons(const Page* popup) {
    std::vector<std::pair<std::string, bool>> out;
    const UIElement* tabs = find(popup, "Screen.Header.EventTabs");
    for (const UIElement* button = tabs ? tabs->getFirstChild() : nullptr; button; button = button->getNext())
        if (button->getName() == "Empty")
            out.emplace_back(key(button->getChild("Text")), button->getChild("Notification") != nullptr);
    return out;
}

std::vector<std::string> rowNames(const Page* popup) {
    const UIElement* scroller = find(popup, "Screen.Content.Layer_3.Scroller");
    const UIPScroller* list = scroller ? scroller->findProp<UIPScroller>() : nullptr;
    return childNames(list ? list->getContainer() : nullptr);
}

TEST_F(ActivityEventUITest, FourTracksRaiseTheHeaderIntoAFittedBandWithTheBonusPanel) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Screen.Header")->getPos().y, -42.0f);
    UIElement* band = find(popup, "Screen.TitleLine");
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->getSize(), find(popup, "Screen.TitleLine.Title")->getSize() + glm::vec2(50.0f, 10.0f));
    EXPECT_EQ(tabButtons(popup),
              (std::vector<std::pair<std::string, bool>>{{"IDS_ACTIVITY_EVENT_MAIN_TAB_REWARDS", true},
                                                         {"IDS_ACTIVITY_EVENT_MAIN_TAB_TASKS", true},
                                                         {"IDS_ACTIVITY_EVENT_MAIN_TAB_SHOP", false},
                                                         {"IDS_ACTIVITY_EVENT_MAIN_TAB_RATING", true}}));
    EXPECT_EQ(find(popup, "Screen.Header.EventTabs")->getSize(), glm::vec2(636.0f, 50.0f));
    EXPECT_EQ(popup->getTabType(), Tab::Rewards);
    // 250 points: the second checkpoint is passed, half-way to the third.
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Left.Value")), "2");
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Right.Value")), "3");
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Center.Value")), "50/100");
    EXPECT_EQ(find(popup, "Screen.Header.PointsBar")->getPos().x, -132.0f);
    EXPECT_EQ(text(find(popup, "Screen.Header.BonusPointsBar.Center.Value")), "40");
    // Running: yellow on black.
    EXPECT_EQ(textColor(find(popup, "Screen.Header.EventTimer.Row.Value")), 0xFFFFE950u);
}

TEST_F(ActivityEventUITest, TheSummonVariantHasThreeTabsOnANarrowRowAndNoShop) {
    ASSERT_NE(enterSummon(), nullptr);
    ActivityEventMainPopup* popup = openMain(31);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Screen.Header.EventTabs")->getSize(), glm::vec2(479.0f, 50.0f));
    EXPECT_EQ(tabButtons(popup),
              (std::vector<std::pair<std::string, bool>>{{"IDS_ACTIVITY_EVENT_MAIN_TAB_REWARDS", true},
                                                         {"IDS_ACTIVITY_EVENT_MAIN_TAB_TASKS", false},
                                                         {"IDS_ACTIVITY_EVENT_MAIN_TAB_RATING", true}}));
}

TEST_F(ActivityEventUITest, BeforeTheFirstCheckpointWithoutTheBoxTheBarRunsFromZeroAlone) {
    ASSERT_NE(enter([](messages::ActivityEvent& event) {
                  event.set_points(0);
                  event.set_is_premium_points_box_active(false);
              }),
              nullptr);
    setOwned(ResourceType::ActivityEventPoints, 0);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Left.Value")), "0");
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Right.Value")), "1");
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Center.Value")), "0/100");
    EXPECT_EQ(find(popup, "Screen.Header.BonusPointsBar"), nullptr);
    EXPECT_EQ(find(popup, "Screen.Header.PointsBar")->getPos().x, 0.0f);
}

TEST_F(ActivityEventUITest, AfterTheEndTheTimerIsRedOnDarkRedAndTheTasksTabOnlySaysSo) {
    ASSERT_NE(enter([](messages::ActivityEvent& event) { event.set_end_timestamp(kNow - 10); }), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textColor(find(popup, "Screen.Header.EventTimer.Row.Value")), 0xFFFF0000u);
    test_support::tap(find(popup, "Screen.Header.EventTabs")->getFirstChild()->getNext());
    run(5);
    ASSERT_EQ(popup->getTabType(), Tab::Tasks);
    EXPECT_EQ(childNames(find(popup, "Screen.Content")), std::vector<std::string>{"Text"});
    EXPECT_EQ(key(find(popup, "Screen.Content.Text")), "IDS_ACTIVITY_EVENT_MAIN_QUESTS_EVENT_FINISHED");
}

TEST_F(ActivityEventUITest, AnotherFeatureTypeRefusesThePopup) {
    ASSERT_NE(enter(), nullptr);
    logs().expectLog("Popup creating failed!");
    EXPECT_EQ(openMain(29), nullptr);
    EXPECT_TRUE(logs().contains("Popup creating failed!"));
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(ActivityEventUITest, WithOnlyWeeklyTasksToCollectItOpensOnTheWeeklyGroup) {
    ASSERT_NE(enter(), nullptr);
    activity_event::api::quests_testing::setQuests(Aggregator::Daily, {}, 0);
    activity_event::api::quests_testing::setQuests(Aggregator::Weekly, {task("w1", 3, 3, true, false)},
                                                   kNow + 60);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTabType(), Tab::Tasks);
    EXPECT_EQ(popup->getTasksAggregator(), Aggregator::Weekly);
    // The daily group has no tasks, so no button.
    EXPECT_EQ(childNames(find(popup, "Screen.Content.Layer_2.TasksTabs")), std::vector<std::string>{"Empty"});
    EXPECT_EQ(key(find(popup, "Screen.Content.Layer_2.TasksTabs.Empty.Text")),
              "IDS_ACTIVITY_EVENT_MAIN_TASKS_TAB_WEEKLY");
    EXPECT_TRUE(find(popup, "Screen.Content.Layer_1.TimePanel")->isVisible());
}

TEST_F(ActivityEventUITest, TasksSortByStateThenProgressThenIdAndTheOfferStandsAbove) {
    ASSERT_NE(enter(), nullptr);
    activity_event::api::quests_testing::setQuests(
        Aggregator::Daily,
        {task("e_done", 5, 5, true, true), task("c_zero", 0, 0, false, false),
         task("b_half", 1, 2, false, false), task("a_half", 2, 4, false, false),
         task("d_ready", 4, 4, true, false), task("f_most", 9, 10, false, false)},
        // Renews after the event's end: no time panel.
        kNow + 10 * 86400);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getTabType(), Tab::Tasks);
    EXPECT_EQ(rowNames(popup),
              (std::vector<std::string>{"d_ready", "f_most", "a_half", "b_half", "c_zero", "e_done"}));
    EXPECT_FALSE(find(popup, "Screen.Content.Layer_1.TimePanel")->isVisible());
    // No pass is owned: the cheapest stands above the list, which gives up a row.
    UIElement* scroller = find(popup, "Screen.Content.Layer_3.Scroller");
    ASSERT_NE(scroller->getChild("Premium"), nullptr);
    EXPECT_EQ(scroller->getSize(), glm::vec2(563.0f, 436.0f + 42.0f - 105.0f));
    EXPECT_EQ(find(popup, "Screen.Content.Layer_2.SafePanel") != nullptr, true);
}

TEST_F(ActivityEventUITest, WithEveryPassOwnedThereIsNoOfferAndTheListKeepsItsHeight) {
    ASSERT_NE(enter([](messages::ActivityEvent& event) {
                  for (int level = 1; level <= 3; ++level)
                      event.add_purchased_general_passes(level);
              }),
              nullptr);
    activity_event::api::quests_testing::setQuests(Aggregator::Daily, {task("a", 1, 1, true, false)},
                                                   kNow + 60);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    UIElement* scroller = find(popup, "Screen.Content.Layer_3.Scroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->getChild("Premium"), nullptr);
    EXPECT_EQ(scroller->getSize(), glm::vec2(563.0f, 436.0f + 42.0f));
    EXPECT_EQ(find(popup, "Screen.Content.Layer_2.SafePanel"), nullptr);
}

TEST_F(ActivityEventUITest, CollectingWithTheBoxShowsTwoGroupsAndRebuildsBarsAndTasks) {
    ASSERT_NE(enter(), nullptr);
    activity_event::api::quests_testing::setQuests(
        Aggregator::Daily, {task("a", 1, 1, true, false, 30, 7), task("b", 0, 1, false, false)}, kNow + 60);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    UIElement* row = find(popup, "Screen.Content.Layer_3.Scroller")->findChild("a");
    ASSERT_NE(row, nullptr);
    test_support::tap(row->getChild("CollectBtn"));
    run(5);

    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    EXPECT_EQ(RecordingPopup::opened()[0].name, "RewardPopup");
    const std::vector<ui_rewards_queue::Entry>& groups = ui_rewards_queue::getRewards();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].caption, "IDS_ACTIVITY_EVENT_REWARD_COMMON_GROUP");
    EXPECT_EQ(groups[0].reward.getItems()[0].getResource().amount, 30u);
    EXPECT_EQ(groups[1].caption, "IDS_ACTIVITY_EVENT_REWARD_BONUS_GROUP");
    EXPECT_EQ(groups[1].tag, "safe");
    EXPECT_EQ(groups[1].captionColor, 0xFFFFE950u);
    EXPECT_EQ(groups[1].reward.getItems()[0].getResource().amount, 7u);
    EXPECT_EQ(ui_rewards_queue::getTitle(), "IDS_ACTIVITY_EVENT_REWARD_DESC");
    // Event 299 rebuilt the bars (280 points, 47 in the box) and the list.
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Center.Value")), "80/100");
    EXPECT_EQ(text(find(popup, "Screen.Header.BonusPointsBar.Center.Value")), "47");
    EXPECT_EQ(rowNames(popup), (std::vector<std::string>{"b", "a"}));
    EXPECT_NE(find(popup, "Screen.Content.Layer_3.Scroller")->findChild("a")->getChild("Done"), nullptr);
}

TEST_F(ActivityEventUITest, CollectingWithAPassShowsOneItemOfPointsAndBonus) {
    ASSERT_NE(enter([](messages::ActivityEvent& event) { event.add_purchased_general_passes(1); }), nullptr);
    activity_event::api::quests_testing::setQuests(Aggregator::Daily, {task("a", 1, 1, true, false, 30, 7)},
                                                   kNow + 60);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    test_support::tap(find(popup, "Screen.Content.Layer_3.Scroller")->findChild("a")->getChild("CollectBtn"));
    run(5);
    ASSERT_EQ(RecordingPopup::opened().size(), 1u);
    const Page::Params& params = RecordingPopup::opened()[0].params;
    using CustomParam = rewards_logic::ui::RewardPopupParams::CustomParam;
    ASSERT_TRUE(params.holds<CustomParam>());
    const CustomParam& custom = params.getValue<CustomParam>();
    ASSERT_EQ(custom.reward.getNumItems(), 1u);
    EXPECT_EQ(custom.reward.getItems()[0].getResource().amount, 37u);
    EXPECT_TRUE(custom.showSkippedResources);
}

TEST_F(ActivityEventUITest, AReloadOfTheShownGroupKeepsTheScrollOffset) {
    ASSERT_NE(enter(), nullptr);
    std::vector<QuestInfo> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(task(("t" + std::to_string(10 + i)).c_str(), 0, 1, false, false));
    activity_event::api::quests_testing::setQuests(Aggregator::Daily, many, kNow + 60);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    test_support::tap(find(popup, "Screen.Header.EventTabs")->getFirstChild()->getNext());
    run(5);
    UIPScroller* list = find(popup, "Screen.Content.Layer_3.Scroller")->findProp<UIPScroller>();
    list->scrollTo({0.0f, 300.0f});
    run(2);
    const glm::vec2 offset = list->getOffset();
    ASSERT_NE(offset, glm::vec2(0.0f));
    many.pop_back();
    activity_event::api::quests_testing::setQuests(Aggregator::Daily, many, kNow + 60);
    int group = 0;
    event::sendEvent(activity_event::api::ActivityEventQuests::kQuestsReloadedEvent, &group);
    run(2);
    list = find(popup, "Screen.Content.Layer_3.Scroller")->findProp<UIPScroller>();
    EXPECT_EQ(rowNames(popup).size(), 19u);
    EXPECT_EQ(list->getOffset(), offset);
}

TEST_F(ActivityEventUITest, TheFreeTrackAloneSellsOnlyLevelsForGoldOrThroughTheStore) {
    const EventEdit freeTrackOnly = [](messages::ActivityEvent& event) {
        for (messages::ActivityEventCheckpoint& checkpoint : *event.mutable_checkpoints()) {
            checkpoint.clear_general_reward();
            checkpoint.clear_general_reward_2();
            checkpoint.clear_general_reward_3();
        }
    };
    for (bool byStore : {false, true}) {
        game_test::configDict(kEventConfig, "").removeElem("buy_levels_by_iap");
        game_test::configDict(kEventConfig, "").addBool("buy_levels_by_iap", byStore);
        ASSERT_NE(enter(freeTrackOnly), nullptr);
        ActivityEventMainPopup* popup = openMain();
        ASSERT_NE(popup, nullptr);
        test_support::tap(find(popup, "Screen.Header.EventTabs")->getFirstChild()->getNext()->getNext());
        run(5);
        ASSERT_EQ(popup->getTabType(), Tab::Shop) << byStore;
        UIElement* cards =
            find(popup, "Screen.Content.Layer_1.Scroller")->findProp<UIPScroller>()->getContainer();
        ASSERT_EQ(childNames(cards).size(), 4u) << byStore;
        UIElement* button = cards->getFirstChild()->getChild("Button");
        if (byStore) {
            EXPECT_EQ(text(button->getChildByPath("Content.Text")), "$0.99");
        } else {
            EXPECT_NE(button->getChildByPath("Content.Align.Icon"), nullptr);
            EXPECT_EQ(text(button->getChildByPath("Content.Align.Value")), "100");
        }
        page_manager::closePopups(true, true);
        // The visit's batch answered, so the next enter can start.
        startedBehindActions("answer every batch");
    }
}

TEST_F(ActivityEventUITest, TheEventEndingClosesEveryPopupAfterItsHandler) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(openPass(Pass::General1), nullptr);
    ASSERT_EQ(page_manager::getPopupsCount(), 2u);
    event->setRunning(false);
    event::send<game_event::Id::ActivityEventStateChanged>();
    EXPECT_EQ(page_manager::getPopupsCount(), 2u) << "nothing closes inside the handler";
    run(120);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(ActivityEventUITest, APassBoughtFromTheShopRebuildsThenTheQueueOpens) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    // The shop tab: three pass cards, then the four packs.
    test_support::tap(find(popup, "Screen.Header.EventTabs")->getFirstChild()->getNext()->getNext());
    run(5);
    ASSERT_EQ(popup->getTabType(), Tab::Shop);
    UIElement* scroller = find(popup, "Screen.Content.Layer_1.Scroller");
    ASSERT_NE(scroller, nullptr);
    UIElement* cards = scroller->findProp<UIPScroller>()->getContainer();
    EXPECT_EQ(childNames(cards).size(), 7u);
    EXPECT_LE(scroller->getSize().x, popup->getRoot()->getSize().x - 20.0f);
    EXPECT_NE(cards->getFirstChild()->getChild("Lock"), nullptr);

    ui_popup_queue::add("RewardPopup", ui_popup_queue::Priority(3));
    test_support::tap(cards->getFirstChild()->getChild("Button"));
    run(90);
    auto* pass = dynamic_cast<ActivityEventBuyPassPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(pass, nullptr);
    test_support::tap(find(pass, "Screen.CommonItem.Button"));
    run(5);
    ASSERT_EQ(gStoreCalls(), std::vector<std::string>{"ae_pass_1"});
    storeAnswer("ae_pass_1", true);
    run(30);
    EXPECT_EQ(page_manager::getPopup(0, true) != pass, true);
    // Rebuilt: the first pass is owned, the box went into the points.
    cards = find(popup, "Screen.Content.Layer_1.Scroller")->findProp<UIPScroller>()->getContainer();
    EXPECT_EQ(key(cards->getFirstChild()->getChild("Activated")),
              "IDS_ACTIVITY_EVENT_MAIN_SHOP_PASS_ACTIVATED");
    EXPECT_EQ(find(popup, "Screen.Header.BonusPointsBar"), nullptr);
    ASSERT_FALSE(RecordingPopup::opened().empty());
    EXPECT_EQ(RecordingPopup::opened().back().name, "RewardPopup");
}

TEST_F(ActivityEventUITest, TheVisitIsToldAndAFullEnterLeavesThePopupOnTheNewFeature) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    std::string batches;
    startedBehindActions("answer every batch", &batches);
    EXPECT_NE(batches.find("visit_page { page: PAGE_ACTIVITY_EVENT }"), std::string::npos) << batches;
    ASSERT_NO_FATAL_FAILURE(
        enterAgain(ownerState([](messages::ActivityEvent& event) { event.set_points(350); })));
    setOwned(ResourceType::ActivityEventPoints, 350);
    event::sendEvent(activity_event::api::ActivityEventQuests::kPointsAddedEvent);
    run(10);
    ASSERT_EQ(page_manager::getPopup(0, true), popup);
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Center.Value")), "50/100");
    EXPECT_EQ(text(find(popup, "Screen.Header.PointsBar.Left.Value")), "3");
}

} // namespace
} // namespace activity_event_ui_test
