// The main popup's rewards tab over the entered event: the columns' height
// by the number of tracks, where the road starts, a missing pass's lock and
// Get, and a main prize answer after the popup closed.
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "sources/Tools/UI/props/UIPDynamicScroller.h"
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

TEST_F(RewardsTabTest, AMainPrizeAnswerAfterTheCloseOpensNothing) {
    proto_vantor::OwnerEnterResponse response =
        ownerState([](messages::ActivityEvent& message) { message.set_points(500); });
    // A free slot for the prize's unit.
    response.mutable_profile()->mutable_units()->set_unit_slots(10);
    enterAgain(response);
    ASSERT_NE(ActivityEvent::get(), nullptr);
    ActivityEventMainPopup* popup = openMain();
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* list = road(popup);
    ASSERT_NE(list, nullptr);
    list->scrollToItem(4);
    run(2);
    UIElement* area = column(popup, 4, "Item.Back.TapArea");
    ASSERT_NE(area, nullptr) << list->getFirstIndex() << ".." << list->getLastIndex();
    area->sendEvent(area, UIPButton::kType, UIPButton::Click, 0);
    const GSProtocol::RequestHandle request = startedBehindActions(kOpenPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    popup->closeImmediately();
    run(5);
    messages::OpenActivityEventPrizeResponse answer;
    auto* item = answer.mutable_reward()->add_reward_items();
    item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
    item->mutable_resource_info()->set_resource_type(proto_vantor::GOLD);
    item->mutable_resource_info()->set_amount(5);
    this->answer(request, answer);
    run(10);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace activity_event_ui_test
