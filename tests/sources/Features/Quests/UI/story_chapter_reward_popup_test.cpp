// The story chapter's reward popup over the common reward popup's stage: the
// queue merged into one list of three cards a row, the popup dressed over a
// sky with its own sound, and what it does when its opening has finished.
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Features/Quests/UI/StoryQuestsChapterRewardPopup.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "tests/sources/Features/RewardsLogic/UI/reward_popup_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace reward_popup_test {
namespace {

using quests::ui::StoryQuestsChapterRewardPopup;

// The popup as it is when its content above the list was not built.
class BarePopup : public StoryQuestsChapterRewardPopup {
public:
    static const char* getPageName() { return "StoryChapterTestBare"; }
    UIElement* _createExtraElem() override { return nullptr; }
};
PopupCreator<BarePopup> gBareCreator{BarePopup::getPageName(), {1, 1}};

struct ShowFinished : event::SmartListener {
    int count = 0;
    ShowFinished() {
        regEvent(StoryQuestsChapterRewardPopup::kShowFinishedEvent, [this](void*) { ++count; });
    }
};

class StoryChapterRewardPopup : public RewardPopupStage<game_test::MedalFeatureTest> {
protected:
    std::vector<const char*> stageAtlases() const override {
        std::vector<const char*> atlases = RewardPopupStage::stageAtlases();
        atlases.push_back("warbase_popups");
        return atlases;
    }
    void SetUp() override {
        RewardPopupStage::SetUp();
        quests::ui::registerPopups();
        rays_effect::testing::reset();
    }
    void TearDown() override {
        RewardPopupStage::TearDown();
        rays_effect::testing::reset();
    }
    template <class T> T* open(const Reward& reward) {
        if (!PopupPage::show(T::getPageName(), Page::Params(reward), nullptr))
            return nullptr;
        run(30);
        return dynamic_cast<T*>(page_manager::getPopup(0, true));
    }
    // The number of reward cards in each row of the list, top to bottom.
    static std::vector<size_t> rowsOf(const RewardPopup* popup) {
        std::map<float, size_t> rows;
        std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                const auto* data = child->findProp<UIPCustomData>();
                if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
                    ++rows[child->getAbsCenter().y];
                else
                    walk(child);
            }
        };
        if (const UIElement* list = popup->getRoot()->getChildByPath("Skin.Reward.List"))
            walk(list);
        std::vector<size_t> counts;
        for (const auto& [y, count] : rows)
            counts.push_back(count);
        return counts;
    }
};

TEST_F(StoryChapterRewardPopup, TheQueueShowsAsOneListOfYourRewardThreeCardsARow) {
    ui_rewards_queue::setTitle("IDS_SOME_TITLE");
    auto* popup = open<StoryQuestsChapterRewardPopup>(rewardOf(
        {RewardItem(Resource::Money, 5), RewardItem(Resource::Steel, 2), RewardItem(Resource::Oil, 4),
         RewardItem(Resource::Gold, 3), RewardItem(Resource::Money, 1)}));
    ASSERT_NE(popup, nullptr);
    const auto& entries = ui_rewards_queue::getRewards();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, "IDS_COMMON_REWARD_YOUR");
    EXPECT_TRUE(ui_rewards_queue::getTitle().empty());
    EXPECT_EQ(entries[0].reward.getResources().getAmount(Resource::Money), 6u) << "alike items merged";
    EXPECT_EQ(rowsOf(popup), (std::vector<size_t>{3, 1}));

    const PopupPage::CreationParam kinds = popup->getCreationKinds();
    EXPECT_EQ(kinds.showKind, 1u);
    EXPECT_EQ(kinds.hideKind, 1u);
    EXPECT_EQ(timesPlayed("Open_Quests"), 1);
    UIElement* root = popup->getRoot();
    const Material* back = root->getChild(PopupPage::kBackLayerName)->getProp<UIPImage>()->getMaterial();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getName(), "sky_bkg");
    EXPECT_FLOAT_EQ(root->getChildByPath("ScreenBtn.Screen")->getAlpha(), 0.0f);
    EXPECT_NE(root->getChildByPath("ScreenBtn.ScreenContent.Ribbon"), nullptr);
    EXPECT_NE(root->getChildByPath("ScreenBtn.ScreenContent.FX.Glow2"), nullptr);

    tapAnywhere();
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(StoryChapterRewardPopup, TheOpenedPopupAnnouncesItselfAndStartsItsRaysOnlyWhereTheyHaveAPlace) {
    const Reward reward = rewardOf({RewardItem(Resource::Money, 5)});
    {
        ShowFinished finished;
        ASSERT_NE(open<StoryQuestsChapterRewardPopup>(reward), nullptr);
        ASSERT_GE(frames.pumpUntil([&] { return finished.count > 0; }), 0);
        run(3);
        EXPECT_EQ(finished.count, 1);
        const auto& running = rays_effect::testing::running();
        EXPECT_EQ(std::count(running.begin(), running.end(), StoryQuestsChapterRewardPopup::getPageName()),
                  1);
        page_manager::closePopups(true, true);
        run(3);
    }
    rays_effect::testing::reset();
    ShowFinished finished;
    ASSERT_NE(open<BarePopup>(reward), nullptr);
    ASSERT_GE(frames.pumpUntil([&] { return finished.count > 0; }), 0);
    run(3);
    EXPECT_EQ(finished.count, 1);
    EXPECT_TRUE(rays_effect::testing::running().empty());
}

} // namespace
} // namespace reward_popup_test
