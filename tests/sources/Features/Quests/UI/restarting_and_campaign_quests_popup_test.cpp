// The daily, weekly and campaign quests popup over the "quests_basic" owner:
// each tab's countdown, safe panel and rows (owning rows by their count),
// collecting with and without a closed safe, opening a bought safe or one
// the VIP level opens, the rebuilds the list and safe events ask for, the
// view-ad row's cool-down and its replacement, and the quest markers on the
// rows' buttons.
#include "tests/sources/Features/Quests/UI/quest_popups_fixture.h"

#include "sources/Context/Features/neighbour_features.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"
#include "sources/Tools/UI/library/ui_library_pages.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/support/game/config_plists.h"

#include <gtest/gtest.h>

namespace quest_popups_test {
namespace {

using quests::ui::RestartingAndCampaignQuestsPopup;

constexpr unsigned kVipConfig = 68;

TEST_F(QuestPopupsTest, EachTabNamesItsListAndOnlyTheRestartingOnesCountDown) {
    struct Case {
        AggregatorType tab;
        const char* title;
        bool timer;
    };
    for (const Case& c : {Case{AggregatorType::Daily, "IDS_QUESTS_DAILY_TITLE", true},
                          Case{AggregatorType::Weekly, "IDS_QUESTS_WEEKLY_TITLE", true},
                          Case{AggregatorType::Campaign, "IDS_QUESTS_CAMPAIGN_TITLE", false}}) {
        SCOPED_TRACE(c.title);
        auto* popup = openQuests(c.tab);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(keyOf(at(popup, "Screen.Title")), c.title);
        EXPECT_EQ(at(popup, "Content.Timer") != nullptr, c.timer);
        auto* selected = at(popup, ("Tabs.Tab_" + std::to_string(int(c.tab))).c_str());
        ASSERT_NE(selected, nullptr);
        EXPECT_TRUE(selected->findProp<UIPButton>()->isSelected());
        popup->closeImmediately();
        runFrames(2);
    }
    // The daily list renews at 1003600, an hour after the owner entered.
    auto* popup = openQuests(AggregatorType::Daily);
    const uint32_t left = quests().getDailyQuests().getSecondsToUpdate();
    EXPECT_GT(left, 3500u);
    // Written at the last whole-second tick.
    const std::string shown = paramOf(at(popup, "Content.Timer"), "&time");
    EXPECT_TRUE(shown == ui_tools::timeToShortString(left, false).data() ||
                shown == ui_tools::timeToShortString(left + 1, false).data())
        << shown;
}

TEST_F(QuestPopupsTest, AnEmptyListSaysSoAndCountsDownToNothing) {
    // The server sent every list empty, the restarting ones without a time.
    proto_vantor::PartialUpdateResponse none;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "quests { daily_quests {} weekly_quests {} campaign_quests {} }", &none));
    QuestsLogic::get()->partialUpdate(none);
    for (const AggregatorType tab :
         {AggregatorType::Daily, AggregatorType::Weekly, AggregatorType::Campaign}) {
        SCOPED_TRACE(int(tab));
        auto* popup = openQuests(tab);
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(withKey(at(popup, "Content.Skin"), "IDS_IDLE_QUESTS_MAIN_IS_EMPTY"), nullptr);
        EXPECT_EQ(countNamed(at(popup, "Content.Skin"), "Item"), 0u);
        if (const UIElement* timer = at(popup, "Content.Timer"))
            EXPECT_FALSE(timer->isVisible()) << "no \"New quests in 0s\"";
        popup->closeImmediately();
        runFrames(2);
    }
    // A list with quests has no such word.
    QuestsLogic::get()->partialUpdate([] {
        proto_vantor::PartialUpdateResponse again;
        *again.mutable_quests() =
            game_test::ownerFixture<proto_vantor::OwnerEnterResponse>("quests_basic.textproto").quests();
        return again;
    }());
    auto* popup = openQuests(AggregatorType::Campaign);
    EXPECT_EQ(withKey(at(popup, "Content.Skin"), "IDS_IDLE_QUESTS_MAIN_IS_EMPTY"), nullptr);
}

TEST_F(QuestPopupsTest, AListWithoutSafeIsNarrowAndCollectingShowsTheWholeReward) {
    // Campaign quest 22 is finished; the campaign list's bought safe was
    // taken, so it counts as none.
    const gameAPI::Reward whole = quests().getCampaignQuests().getQuestReward(22);
    auto* popup = openQuests(AggregatorType::Campaign);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(at(popup, "Content.Skin")->getSize().x, 696.0f);
    EXPECT_EQ(named(popup, "SafePanel"), nullptr);
    EXPECT_EQ(countNamed(at(popup, "Content"), "icon_lock"), 0u);
    EXPECT_EQ(at(popup, "Content.Skin.Paper.Scroller")->getPos().x, 0.0f);

    press(named(popup, "quest_22_btn"));
    EXPECT_EQ(rewardActions(), std::vector<std::string>{"3 22 0"});
    EXPECT_EQ(topName(), "RewardPopup");
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].reward.getItems().size(), whole.getItems().size());
    EXPECT_TRUE(quests().getCampaignQuests().findQuest(22)->getReward().isCollected());
}

TEST_F(QuestPopupsTest, AClosedSafeLocksTheVipCratesAndKeepsTheVipReward) {
    // Quest 5 kills its last two tanks.
    gameAPI::QuestEvent::notify(Type::KillTank, 2, 0);
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(at(popup, "Content.Skin")->getSize().x, 952.0f);
    EXPECT_EQ(keyOf(withKey(named(popup, "SafePanel"), "IDS_SAFE_BUTTON_OPEN_UP")),
              "IDS_SAFE_BUTTON_OPEN_UP");
    EXPECT_EQ(at(popup, "Content.Skin.Paper.Scroller")->getPos().x, 128.0f);
    const size_t rows = countNamed(at(popup, "Content.Skin.Paper.Scroller"), "quests_vip_reward_crate");
    ASSERT_GT(rows, 0u);
    EXPECT_EQ(countNamed(at(popup, "Content"), "icon_lock"), rows);

    press(named(popup, "quest_5_btn"));
    EXPECT_EQ(rewardActions().size(), 1u);
    EXPECT_EQ(queuedCaptions(),
              (std::vector<std::string>{"IDS_COMMON_REWARD_YOUR", "IDS_COMMON_REWARD_VIP"}));
    EXPECT_EQ(ui_rewards_queue::getRewards()[1].tag, "safe");
    EXPECT_EQ(ui_rewards_queue::getTitle(), "IDS_COMMON_REWARD_VIP_IN_SAFE");
    EXPECT_EQ(topName(), "RewardPopup");
    // The safe's icon is where its share flies to.
    EXPECT_EQ(popup->getCollectEffectTarget(gameAPI::RewardItem(), "safe"),
              at(popup, "Content.Skin.Paper.SafePanel.Icon"));
}

TEST_F(QuestPopupsTest, ACrateShowsItsRewardInADialogAndAnEmptyOneShowsNothing) {
    auto* popup = openQuests(AggregatorType::Campaign);
    ASSERT_NE(popup, nullptr);
    UIElement* row = named(popup, "quest_22_btn")->getParent();
    // At VIP level 0 without VIP bonuses the quest's VIP reward is empty.
    ASSERT_TRUE(quests().getCampaignQuests().getReward(22, true).isEmpty());
    ASSERT_TRUE(test_support::tapElement(row->getChild("quests_vip_reward_crate")));
    runFrames(2);
    EXPECT_EQ(topName(), quests::ui::RestartingAndCampaignQuestsPopup::kPageName);

    ASSERT_TRUE(test_support::tapElement(row->getChild("quests_reward_crate")));
    runFrames(2);
    ASSERT_EQ(topName(), "YesNoDialog");
    EXPECT_NE(withKey(top()->getRoot(), "IDS_QUESTS_REWARD_POPUP_TITLE"), nullptr);
    EXPECT_GT(countNamed(top()->getRoot(), "ResCard"), 0u);
}

// The owner's weekly safe is bought and holds 7 gold.
TEST_F(QuestPopupsTest, ABoughtSafesCollectButtonOpensItAndTheTabLosesThePanel) {
    auto* popup = openQuests(AggregatorType::Weekly);
    ASSERT_NE(popup, nullptr);
    const UIElement* collect = withKey(named(popup, "SafePanel"), "IDS_COMMON_BUTTON_COLLECT");
    ASSERT_NE(collect, nullptr);
    press(collect);
    EXPECT_EQ(topName(), "RewardPopup");
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].reward.getResources().getAmount(gameAPI::resource::Type(0)),
              7u);
    EXPECT_TRUE(quests().getWeeklyQuests().getSafeBox()->isOpened());
    runFrames(2);
    EXPECT_EQ(named(popup, "SafePanel"), nullptr);
    EXPECT_FLOAT_EQ(at(popup, "Content.Skin")->getSize().x, 696.0f);
}

// The same owner at VIP 5, the level whose daily-quest ability opens the
// daily safe without a purchase.
class QuestPopupsAtVip5 : public QuestPopupsTest {
    const char* ownerChange() const override { return "profile { vip_level { level: 5 } }"; }
};

TEST_F(QuestPopupsAtVip5, TheVipLevelLetsTheClosedDailySafeOpenAtOnce) {
    game_test::installConfigText(kVipConfig,
                                 "<key>abilities</key><dict><key>daily_quest_vip_reward</key><array>"
                                 "<integer>0</integer><integer>0</integer><integer>0</integer>"
                                 "<integer>0</integer><integer>0</integer><integer>10</integer>"
                                 "</array></dict>");
    ASSERT_EQ(vip::api::VipFacts::get()->getLevel(), 5u);
    ASSERT_FALSE(quests().getDailyQuests().getSafeBox()->isBought());
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(withKey(named(popup, "SafePanel"), "IDS_SAFE_BUTTON_OPEN_UP"), nullptr);
    const UIElement* collect = withKey(named(popup, "SafePanel"), "IDS_COMMON_BUTTON_COLLECT");
    ASSERT_NE(collect, nullptr);
    press(collect);
    EXPECT_EQ(topName(), "RewardPopup");
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].reward.getResources().getAmount(gameAPI::resource::Type(0)),
              3u);
    EXPECT_TRUE(quests().getDailyQuests().getSafeBox()->isOpened());
}

class QuestPopupsWithoutUnitSlots : public QuestPopupsTest {
    uint32_t unitSlots() const override { return 0; }
};

TEST_F(QuestPopupsWithoutUnitSlots, AUnitRewardWithoutRoomOffersSlotsAndPaysNothing) {
    proto_vantor::RestartingQuests list =
        game_test::restartingQuests({{Type::KillTank, 1, 7, 1}}, kNow + 3600);
    ASSERT_TRUE(
        google::protobuf::TextFormat::MergeFromString("reward_items { reward_item_type: UNIT unit_info { "
                                                      "unit_type: T_34 unit_tier: COMMON_UNIT level: 1 } }",
                                                      list.mutable_quests(0)->mutable_reward()));
    quests().getDailyQuests().load(list, {});
    ASSERT_EQ(quests().getDailyQuests().canCollectQuestReward(7, false),
              quests::api::CollectRewardResult::NoUnitSlots);
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    press(named(popup, "quest_7_btn"));
    EXPECT_TRUE(rewardActions().empty());
    EXPECT_FALSE(quests().getDailyQuests().findQuest(7)->getReward().isCollected());
    EXPECT_NE(topName(), "RewardPopup");
    // No pack is on sale here: the offer ends in its toast.
    EXPECT_FALSE(lastToast().empty());
}

TEST_F(QuestPopupsTest, AStageQuestCountsOneStepWhateverItsStage) {
    for (const uint32_t counter : {0u, 2u}) {
        SCOPED_TRACE(counter);
        game_test::loadDailyQuests(quests(), {{Type::CompleteStage, 2, 7, counter}});
        auto* popup = openQuests(AggregatorType::Daily);
        ASSERT_NE(popup, nullptr);
        const UIElement* bar = at(popup, "Content.Skin.Paper.Scroller")->findChild("Bar");
        ASSERT_NE(bar, nullptr);
        const float fill = counter ? 100.0f : 0.0f;
        EXPECT_FLOAT_EQ(bar->findProp<UIPBar>()->getValue(), fill);
        const std::string label = bar->findChild("Text")->findProp<UIPText>()->getText();
        EXPECT_EQ(label.substr(0, 1), counter ? "1" : "0");
        EXPECT_NE(label.find("/1"), std::string::npos) << label;
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(QuestPopupsTest, OwningRowsCountTheUnitsOrMedalsTheyAskNotTheLevel) {
    struct Case {
        AggregatorType tab;
        uint32_t uid;
        const char* label; // the bar's value and maximum
    };
    // Weekly 13 to 19 own 1 to 7 units of level 200; campaign 23 and 30 a
    // rare and a heroic-plus medal. The owner has none of them.
    const Case cases[] = {
        {AggregatorType::Weekly, 13, "0<clr:#C6C6C6>/1</clr>"},
        {AggregatorType::Weekly, 16, "0<clr:#C6C6C6>/4</clr>"},
        {AggregatorType::Weekly, 19, "0<clr:#C6C6C6>/7</clr>"},
        {AggregatorType::Campaign, 23, "0<clr:#C6C6C6>/1</clr>"},
        {AggregatorType::Campaign, 30, "0<clr:#C6C6C6>/1</clr>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        auto* popup = openQuests(c.tab);
        ASSERT_NE(popup, nullptr);
        const UIElement* button = named(popup, "quest_" + std::to_string(c.uid) + "_btn");
        ASSERT_NE(button, nullptr);
        const UIElement* bar = button->getParent()->findChild("Bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->findChild("Text")->findProp<UIPText>()->getText(), c.label);
        EXPECT_FLOAT_EQ(bar->findProp<UIPBar>()->getValue(), 0.0f);
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(QuestPopupsTest, OnlyTheShownTabsListOrSafeRebuildsIt) {
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    const UIElement* content = at(popup, "Content");
    event::sendEvent(quests::api::RestartingQuestsLogic::kQuestsRenewedEvent, reinterpret_cast<void*>(1));
    event::sendEvent(QuestsLogic::kSafeBoxChangedEvent, reinterpret_cast<void*>(2));
    runFrames(2);
    EXPECT_EQ(at(popup, "Content"), content);
    event::sendEvent(QuestsLogic::kSafeBoxChangedEvent, reinterpret_cast<void*>(0));
    runFrames(2);
    EXPECT_NE(at(popup, "Content"), content);
}

TEST_F(QuestPopupsTest, AMarkedQuestsButtonGetsTheHand) {
    ui_quests_markers::addMarkerForUid(RestartingAndCampaignQuestsPopup::kPageName, 4, 6);
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    popup->updateQuestsMarkers();
    EXPECT_NE(ui_quests_markers::findHand(named(popup, "quest_4_btn")), nullptr);
}

// The ad quest (index 0) was just watched; its cool-down is the fixture's.
class QuestPopupsDuringAnAdCooldown : public QuestPopupsTest {};

TEST_F(QuestPopupsDuringAnAdCooldown, TheCountdownReadsAsAClockAndPlayReplacesItInPlace) {
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    UIElement* waiting = named(popup, "quest_3_btn");
    ASSERT_NE(waiting, nullptr);
    const std::string clock = paramOf(waiting->findChild("Text"), "&value");
    EXPECT_TRUE(clock == "01:00:00" || clock == "00:59:59") << clock;
    ui_quests_markers::addMarkerForUid(RestartingAndCampaignQuestsPopup::kPageName, 3, 6);
    popup->updateQuestsMarkers();
    ASSERT_NE(ui_quests_markers::findHand(waiting), nullptr);
    const glm::vec2 place = waiting->getPos();
    UIElement* row = waiting->getParent();

    GSProtocol::testing::setServerTime(kNow + 3600);
    ASSERT_GE(frames.pumpUntil([&] { return named(popup, "quest_3_btn") != waiting; }, 600), 0);
    UIElement* play = named(popup, "quest_3_btn");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getParent(), row);
    EXPECT_EQ(play->getPos(), place);
    EXPECT_NE(play->findChild("Icon"), nullptr);
    EXPECT_NE(ui_quests_markers::findHand(play), nullptr);
}

class QuestPopupsDuringALongAdCooldown : public QuestPopupsTest {
    const char* adCooldown() const override { return "2d"; }
};

TEST_F(QuestPopupsDuringALongAdCooldown, TheCountdownAboveADayShowsItsTwoLargestUnits) {
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    const UIElement* waiting = named(popup, "quest_3_btn");
    ASSERT_NE(waiting, nullptr);
    // Just under two days: a day and 23 hours, not a clock.
    EXPECT_EQ(paramOf(waiting->findChild("Text"), "&value"),
              ui_tools::timeToShortString(2 * 86400 - 1, false).data());
}

class QuestPopupsAfterTheAdCooldown : public QuestPopupsTest {
    int64_t lastAdAgo() const override { return 2 * 3600; }
};

TEST_F(QuestPopupsAfterTheAdCooldown, PlayShowsTheVideoAndItsEndRebuildsTheTab) {
    auto* popup = openQuests(AggregatorType::Daily);
    ASSERT_NE(popup, nullptr);
    const UIElement* play = named(popup, "quest_3_btn");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->findChild("Icon"), nullptr);
    const UIElement* content = at(popup, "Content");
    press(play);
    mAds->end(true);
    runFrames(2);
    EXPECT_NE(at(popup, "Content"), content);
    EXPECT_TRUE(quests().getDailyQuests().findQuest(3)->isFinished());
    EXPECT_NE(withKey(named(popup, "quest_3_btn"), "IDS_COMMON_BUTTON_COLLECT"), nullptr);
}

TEST_F(QuestPopupsAfterTheAdCooldown, TheAdQuestsGoToUpdatesTheMarkersAtOnceWhileThePopupIsOpen) {
    int updates = 0;
    ui_lib::pages::setPageHooks({{}, {}, {}, [&updates] { ++updates; }, {}, {}});
    const std::function<void()> goTo = quests::ui::lib::getProcessQuestCallback(Type::CompleteAnyAdQuest, 0);
    ASSERT_TRUE(goTo);
    goTo();
    const int closed = updates;
    ASSERT_NE(openQuests(AggregatorType::Daily), nullptr);
    goTo();
    ui_lib::pages::setPageHooks({});
    EXPECT_EQ(updates, closed + 2) << "the go-to's own update and the open popup's";
}

} // namespace
} // namespace quest_popups_test
