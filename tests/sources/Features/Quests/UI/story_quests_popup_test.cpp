// The story quests popup over a chapter given per test: the chapter reward
// panel before and after every quest is paid, its layout by the reward's
// size, the rows' highlight, buttons and reminder, the rebuild on a quest's
// change, and the chapter's end: the reward popup, the next chapter sliding
// in, and the popup closing when no chapter follows.
#include "tests/sources/Features/Quests/UI/quest_popups_fixture.h"

#include "sources/Context/Protocol/Proto/quests.pb.h"
#include "sources/Features/Quests/UI/quests_ui_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace quest_popups_test {
namespace {

using quests::ui::StoryQuestsChapterRewardPopup;
using quests::ui::StoryQuestsPopup;

struct StoryQuest {
    Type type;
    uint32_t counter;
    uint32_t condition;
    bool collected;
};

// A kind that leads nowhere, so its row has no go-to button.
Type kindWithoutGoTo() {
    for (uint32_t type = 0; type < uint32_t(Type::Num); ++type)
        if (!quests::ui::lib::_getProcessQuestCallback(Type(type), 0, false))
            return Type(type);
    ADD_FAILURE() << "every kind leads somewhere";
    return Type::Num;
}

// Records what the chapter looked like when the hook ran.
class HookedStoryQuestsPopup : public StoryQuestsPopup {
public:
    static const char* getPageName() { return "StoryQuestsPopupWithHook"; }
    static std::vector<bool>& collectableAtHook() {
        static std::vector<bool> seen;
        return seen;
    }

protected:
    void _onFinishChapter() override {
        collectableAtHook().push_back(QuestsLogic::get()->getStoryQuests().canCollectChapterReward());
    }
};
PopupCreator<HookedStoryQuestsPopup> gHookedCreator{HookedStoryQuestsPopup::getPageName()};

class StoryQuestsPopupTest : public QuestPopupsTest {
protected:
    // Chapter `chapter` (as the server numbers it) of these quests, uids 61
    // on in config order, with a chapter reward of `rewardItems` resources.
    static void loadChapter(std::initializer_list<StoryQuest> quests, unsigned rewardItems = 1,
                            uint32_t chapter = 3) {
        proto_vantor::StoryQuests story;
        story.set_chapter_number(chapter);
        uint32_t uid = 61;
        for (const StoryQuest& fields : quests) {
            proto_vantor::Quest* quest = story.add_quests();
            *quest =
                game_test::questMessage({fields.type, fields.condition, uid, fields.counter, uid - 61, 10});
            quest->mutable_reward()->set_is_collected(fields.collected);
            ++uid;
        }
        const proto_vantor::ResourceType kinds[] = {proto_vantor::GOLD, proto_vantor::STEEL,
                                                    proto_vantor::OIL, proto_vantor::MONEY};
        for (unsigned i = 0; i < rewardItems; ++i) {
            auto* item = story.mutable_reward()->add_reward_items();
            item->set_reward_item_type(proto_vantor::rewards::RESOURCE);
            item->mutable_resource_info()->set_resource_type(kinds[i]);
            item->mutable_resource_info()->set_amount(100 + i);
        }
        QuestsLogic::get()->getStoryQuests().load(story);
    }
    StoryQuestsPopup* openStory() { return showFor<StoryQuestsPopup>(Page::Params(), 90); }
    static UIElement* panel(const BasePage* popup) { return at(popup, "Content.Skin.Paper.ChapterReward"); }
    static UIElement* list(const BasePage* popup) {
        UIElement* scroller = at(popup, "Content.Skin.Paper.QuestsList");
        return scroller ? scroller->findProp<UIPScroller>()->getContainer() : nullptr;
    }
};

TEST_F(StoryQuestsPopupTest, TheChapterIsCollectedOnlyOnceEveryQuestIsPaid) {
    loadChapter({{Type::KillTank, 5, 5, true}, {Type::SpendGold, 0, 50, false}});
    StoryQuestsPopup* popup = openStory();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(paramOf(withKey(popup->getRoot(), "IDS_QUESTS_STORY_QUESTS_CHAPTER"), "&num"), "4");
    EXPECT_NE(withKey(panel(popup), "IDS_QUESTS_STORY_QUESTS_HELP"), nullptr);
    EXPECT_EQ(named(popup, "FinishChapter"), nullptr);
    popup->closeImmediately();
    runFrames(2);

    loadChapter({{Type::KillTank, 5, 5, true}, {Type::SummonUnit, 2, 2, true}});
    popup = openStory();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(withKey(panel(popup), "IDS_QUESTS_STORY_QUESTS_HELP"), nullptr);
    const UIElement* finish = named(popup, "FinishChapter");
    ASSERT_NE(finish, nullptr);
    const UIElement* flare = finish->getChildByPath("FX.common_flare");
    ASSERT_NE(flare, nullptr);
    EXPECT_NE(finish->getChildByPath("FX.Mask"), nullptr);
    runFrames(60);
    EXPECT_FALSE(flare->isVisible()) << "its one sweep is over by 1.5 s";
}

TEST_F(StoryQuestsPopupTest, ThreeRewardItemsOrMoreGoTwoARowAtASmallerScale) {
    for (const unsigned items : {2u, 3u}) {
        SCOPED_TRACE(items);
        loadChapter({{Type::SpendGold, 0, 50, false}}, items);
        StoryQuestsPopup* popup = openStory();
        ASSERT_NE(popup, nullptr);
        const UIElement* cards = panel(popup)->findChild("Reward");
        ASSERT_NE(cards, nullptr);
        std::map<float, size_t> rows;
        std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
                if (child->getName() == "ResCard")
                    ++rows[child->getAbsCenter().y];
                else
                    walk(child);
        };
        walk(cards);
        size_t widest = 0;
        size_t total = 0;
        for (const auto& [y, count] : rows) {
            widest = std::max(widest, count);
            total += count;
        }
        EXPECT_EQ(total, items);
        EXPECT_EQ(widest, items < 3 ? 1u : 2u);
        popup->closeImmediately();
        runFrames(2);
    }
}

TEST_F(StoryQuestsPopupTest, TheFirstUnfinishedQuestWithoutGoToIsHighlightedWithAnEmptyPlace) {
    const Type nowhere = kindWithoutGoTo();
    loadChapter({{nowhere, 0, 3, false}, {Type::SpendGold, 0, 50, false}});
    ASSERT_TRUE(quests::api::StoryQuestsLogic::isTasksButtonMarkShown()) << "the reminder is due";
    StoryQuestsPopup* popup = openStory();
    ASSERT_NE(popup, nullptr);
    const UIElement* first = list(popup)->getChild("Item_61");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->findChild("gradient"), nullptr);
    EXPECT_NE(first->findChild("EmptyPlace"), nullptr);
    EXPECT_EQ(first->findChild("quest_61_btn"), nullptr);
    EXPECT_EQ(countNamed(popup->getRoot(), "attention_yellow"), 0u);
    EXPECT_EQ(list(popup)->getChild("Item_62")->findChild("gradient"), nullptr);
}

TEST_F(StoryQuestsPopupTest, OnlyAFinishedQuestsChangeRebuildsTheContent) {
    loadChapter({{Type::KillTank, 5, 5, false}, {Type::SpendGold, 0, 50, false}});
    StoryQuestsPopup* popup = openStory();
    ASSERT_NE(popup, nullptr);
    const UIElement* content = at(popup, "Content");
    auto& story = QuestsLogic::get()->getStoryQuests();
    event::sendEvent(quests::api::StoryQuestsLogic::kQuestChangedEvent, story.findQuest(62));
    runFrames(2);
    EXPECT_EQ(at(popup, "Content"), content);
    event::sendEvent(quests::api::StoryQuestsLogic::kQuestChangedEvent, story.findQuest(61));
    runFrames(2);
    EXPECT_NE(at(popup, "Content"), content);
}

TEST_F(StoryQuestsPopupTest, CollectingAQuestPaysItAndMarksTheNextWithTheReminder) {
    loadChapter({{Type::KillTank, 5, 5, false}, {Type::SpendGold, 0, 50, false}});
    quests::api::StoryQuestsLogic::hideTasksButtonMark();
    StoryQuestsPopup* popup = openStory();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(countNamed(popup->getRoot(), "attention_yellow"), 0u);
    press(named(popup, "quest_61_btn"));
    EXPECT_EQ(rewardActions().size(), 1u);
    EXPECT_EQ(topName(), "RewardPopup");
    EXPECT_TRUE(QuestsLogic::get()->getStoryQuests().findQuest(61)->getReward().isCollected());
    runFrames(2);
    // The paid quest sorts last; the one now first wears the reminder.
    EXPECT_NE(list(popup)->getChild("Item_62")->findChild("attention_yellow"), nullptr);
}

TEST_F(StoryQuestsPopupTest, FinishingTheChapterSlidesTheNextOneInOnceItsRewardPopupCloses) {
    loadChapter({{Type::KillTank, 5, 5, true}});
    StoryQuestsPopup* popup = openStory();
    ASSERT_NE(popup, nullptr);
    press(named(popup, "FinishChapter"));
    EXPECT_EQ(topName(), StoryQuestsChapterRewardPopup::getPageName());
    runFrames(5);

    loadChapter({{Type::SpendGold, 0, 50, false}, {Type::KillTank, 0, 5, false}}, 1, 4);
    event::sendEvent(quests::api::StoryQuestsLogic::kChangedEvent);
    EXPECT_TRUE(list(popup)->isHidden());
    EXPECT_EQ(paramOf(withKey(popup->getRoot(), "IDS_QUESTS_STORY_QUESTS_CHAPTER"), "&num"), "5");

    dynamic_cast<PopupPage*>(page_manager::findPopup(StoryQuestsChapterRewardPopup::getPageName()))
        ->closeImmediately();
    EXPECT_FALSE(list(popup)->isHidden());
    const UIElement* second = list(popup)->getChild("Item_62");
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->getAlpha(), 1.0f);
    runFrames(60);
    EXPECT_FLOAT_EQ(second->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(second->getPos().y, 5.0f + 99.0f);
}

TEST_F(StoryQuestsPopupTest, TheFinishHookRunsJustBeforeTheChapterRewardIsPaid) {
    loadChapter({{Type::KillTank, 5, 5, true}});
    HookedStoryQuestsPopup::collectableAtHook().clear();
    auto* popup = showFor<HookedStoryQuestsPopup>(Page::Params(), 90);
    ASSERT_NE(popup, nullptr);
    press(named(popup, "FinishChapter"));
    EXPECT_EQ(HookedStoryQuestsPopup::collectableAtHook(), std::vector<bool>{true});
    EXPECT_FALSE(QuestsLogic::get()->getStoryQuests().canCollectChapterReward()) << "paid after the hook";
}

TEST_F(StoryQuestsPopupTest, NoNextChapterClosesThePopupUnderTheChapterRewardPopup) {
    loadChapter({{Type::KillTank, 5, 5, true}});
    StoryQuestsPopup* popup = openStory();
    ASSERT_NE(popup, nullptr);
    press(named(popup, "FinishChapter"));
    runFrames(5);
    QuestsLogic::get()->getStoryQuests().load(proto_vantor::StoryQuests());
    event::sendEvent(quests::api::StoryQuestsLogic::kChangedEvent);
    runFrames(3);
    EXPECT_EQ(page_manager::findPopup(StoryQuestsPopup::getPageName()), nullptr);
    auto* chapter =
        dynamic_cast<PopupPage*>(page_manager::findPopup(StoryQuestsChapterRewardPopup::getPageName()));
    ASSERT_NE(chapter, nullptr);
    chapter->closeImmediately();
    runFrames(3);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace quest_popups_test
