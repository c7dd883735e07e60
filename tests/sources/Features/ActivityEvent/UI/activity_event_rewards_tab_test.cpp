// The main popup's rewards tab over the entered event: the columns' height
// by the number of tracks, where the road starts, a missing pass's lock and
// Get, bars over levels that cost nothing more, and a main prize's answer
// handed to the chest or arriving after the popup closed.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Features/ActivityEvent/UI/ActivityEventRewardPopup.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/sources/Features/ActivityEvent/UI/activity_event_ui_fixture.h"

#include <string>

namespace activity_event_ui_test {
namespace {

namespace messages = proto_vantor::activity_event;
using Tab = ActivityEventMainPopup::TabType;

class RewardsTabTest : public ActivityEventUITest {
protected:
    static UIPDynamicScroller* road(const ActivityEventMainPopup* popup) {
        UIElement* scroller = find(popup, "Screen.Content.Layer_1.Scroller");
        return scroller ? scroller->getProp<UIPDynamicScroller>() : nullptr;
    }
    static UIElement* column(const ActivityEventMainPopup* popup, int level, const char* path) {
        UIPDynamicScroller* list = road(popup);
        UIElement* wrapper = list ? list->findItem(level) : nullptr;
        return wrapper ? wrapper->getChildByPath(path) : nullptr;
    }
    // The popup over an event of 500 points with a free unit slot, its free
    // track's main prize at level 5 tapped: the open request it started.
    GSProtocol::RequestHandle tapMainPrize(ActivityEventMainPopup*& popup) {
        proto_vantor::OwnerEnterResponse response =
            ownerState([](messages::ActivityEvent& message) { message.set_points(500); });
        response.mutable_profile()->mutable_units()->set_unit_slots(10);
        enterAgain(response);
        popup = ActivityEvent::get() ? openMain() : nullptr;
        UIPDynamicScroller* list = popup ? road(popup) : nullptr;
        if (!list)
            return GS_HANDLE_INVALID;
        list->scrollToItem(4);
        run(2);
        UIElement* area = column(popup, 4, "Item.Back.TapArea");
        if (!area)
            return GS_HANDLE_INVALID;
        area->sendEvent(area, UIPButton::kType, UIPButton::Click, 0);
        return startedBehindActions(kOpenPath);
    }
    static void addResource(proto_vantor::rewards::Reward& reward, proto_vantor::ResourceType type,
                            uint32_t amount) {
        auto* item = reward.add_reward_items();
        item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
        item->mutable_resource_info()->set_resource_type(type);
        item->mutable_resource_info()->set_amount(amount);
    }
    static gameAPI::Reward resources(std::initializer_list<std::pair<ResourceType, uint64_t>> items) {
        gameAPI::Reward reward;
        for (const auto& [type, amount] : items)
            reward.addItem(gameAPI::RewardItem(type, amount), false);
        return reward;
    }
};

TEST_F(RewardsTabTest, TheFreeTrackAloneKeepsTheColumnsAtTheirLeastHeight) {
    ASSERT_NE(enter([](messages::ActivityEvent& message) {
                  for (messages::ActivityEventCheckpoint& checkpoint : *message.mutable_checkpoints()) {
                      checkpoint.clear_general_reward();
                      checkpoint.clear_general_reward_2();
                      checkpoint.clear_general_reward_3();
                  }
              }),
              nullptr);
    ASSERT_EQ(ActivityEvent::get()->getPassLevelsCount(), 1u);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getTabType(), Tab::Rewards);
    const UIElement* back = column(popup, 0, "Item.Back");
    ASSERT_NE(back, nullptr);
    // 320 high, drawn at the scale 1.1 of fewer than three tracks.
    EXPECT_FLOAT_EQ(back->getSize().y, 320.0f * 1.1f);
    EXPECT_EQ(column(popup, 0, "Item.Back.Reward_1"), nullptr);
}

TEST_F(RewardsTabTest, TheRoadStartsAtTheFirstLevelToCollect) {
    ActivityEvent* event = enter();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(activity_event::ui::lib::rewardsStartLevel(*event), 0u);
    ASSERT_TRUE(event->collectCheckpointReward(0, Pass::Free));
    EXPECT_EQ(activity_event::ui::lib::rewardsStartLevel(*event), 1u);
}

TEST_F(RewardsTabTest, WithNothingAheadTheRunningRoadStartsAtItsLastLevel) {
    // Every level reached, the free track's main prize and then its rewards
    // taken; the passes are not owned, so nothing is left to collect.
    ActivityEvent* event = enter([](messages::ActivityEvent& message) {
        message.clear_levels_between_main_prize();
        message.set_points(1000);
        for (uint32_t level = 1; level <= uint32_t(message.checkpoints_size()); ++level)
            message.add_collected_main_prize(level);
    });
    ASSERT_NE(event, nullptr);
    for (uint32_t level = 0; level < event->getCheckpointsCount(); ++level)
        if (event->canCollectCheckpointReward(level, Pass::Free))
            ASSERT_TRUE(event->collectCheckpointReward(level, Pass::Free)) << level;
    game_test::takePendingBatch();
    EXPECT_EQ(activity_event::ui::lib::rewardsStartLevel(*event), event->getCheckpointsCount() - 1);
}

TEST_F(RewardsTabTest, AReachedRewardOfAMissingPassShowsTheLockAndGetWhichLeadsToThePass) {
    ASSERT_NE(enter(), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    UIElement* free = column(popup, 0, "Item.Back.Reward_0");
    UIElement* pass = column(popup, 0, "Item.Back.Reward_1");
    ASSERT_NE(free, nullptr);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(key(free->getChildByPath("Box.Text")), "IDS_COMMON_BUTTON_COLLECT");
    EXPECT_EQ(free->getChild("Lock"), nullptr);
    EXPECT_NE(pass->getChild("Lock"), nullptr);
    EXPECT_EQ(key(pass->getChildByPath("Box.Text")), "IDS_COMMON_BUTTON_GET");
}

TEST_F(RewardsTabTest, LevelsWhoseCostsMeetAtTheCeilingDrawNeitherBarNorSafe) {
    // Costs saturate at the 32-bit ceiling: columns 1 and 2 both cost it, so
    // the span between them is zero, and the premium box reaches across it.
    ASSERT_NE(enter([](messages::ActivityEvent& message) {
                  message.clear_levels_between_main_prize();
                  message.set_points_for_level(0x80000000u);
                  message.set_points(0xFFFFFFFFu);
                  message.set_premium_points_box(0x80000000u);
              }),
              nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(road(popup), nullptr);
    // The stage's narrow screen holds a column or two: each is scrolled to.
    road(popup)->scrollToItem(1);
    run(2);
    EXPECT_NE(column(popup, 1, "Item.Back.Bar"), nullptr) << "a span that costs something fills";
    road(popup)->scrollToItem(2);
    run(2);
    ASSERT_NE(column(popup, 2, "Item.Back"), nullptr);
    for (const char* part : {"Bar", "BoxBar", "Safe"})
        EXPECT_EQ(column(popup, 2, (std::string("Item.Back.") + part).c_str()), nullptr) << part;
}

TEST_F(RewardsTabTest, AnOpenedMainPrizeHandsItsLimitedUniqueAndCommonRewardsToTheChestByName) {
    ActivityEventMainPopup* popup = nullptr;
    const GSProtocol::RequestHandle request = tapMainPrize(popup);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    messages::OpenActivityEventPrizeResponse answer;
    addResource(*answer.mutable_limited_reward(), proto_vantor::GOLD, 5);
    addResource(*answer.mutable_unique_reward(), proto_vantor::RADIO, 7);
    addResource(*answer.mutable_unique_reward(), proto_vantor::OIL, 8);
    addResource(*answer.mutable_reward(), proto_vantor::MONEY, 9);
    this->answer(request, answer);
    run(10);
    auto* chest =
        dynamic_cast<activity_event::ui::ActivityEventRewardPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(chest, nullptr);
    // The limited reward leads; the common one and the unique follow merged;
    // the limited and unique items get rays.
    const std::vector<ui_rewards_queue::Entry>& queued = ui_rewards_queue::getRewards();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].reward.getItems(), resources({{ResourceType::Gold, 5}}).getItems());
    gameAPI::Reward rest = resources({{ResourceType::Money, 9}});
    rest.addReward(resources({{ResourceType::Radio, 7}, {ResourceType::Oil, 8}}), true);
    EXPECT_EQ(queued[1].reward.getItems(), rest.getItems());
    EXPECT_EQ(chest->getRaysCount(), 3);
}

TEST_F(RewardsTabTest, AMainPrizeAnswerAfterTheCloseOpensNothing) {
    ActivityEventMainPopup* popup = nullptr;
    const GSProtocol::RequestHandle request = tapMainPrize(popup);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    popup->closeImmediately();
    run(5);
    messages::OpenActivityEventPrizeResponse answer;
    addResource(*answer.mutable_reward(), proto_vantor::GOLD, 5);
    this->answer(request, answer);
    run(10);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace activity_event_ui_test
