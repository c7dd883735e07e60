// The common reward popup over the entered equipment-and-medal owner: which
// rewards its list shows for each kind of parameter, the new-medal popups it
// presents before it can be closed, the collect sound as the cards fly, and
// what its closing opens and empties.
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "tests/sources/Features/RewardsLogic/UI/reward_popup_fixture.h"
#include "tests/support/base/check_text.h"

#include <gtest/gtest.h>

namespace reward_popup_test {
namespace {

using medal_logic::ui::NewMedalPopup;

// A popup the queue opens after the reward popup.
class QueuedPopup : public PopupPage {
public:
    static const char* getPageName() { return "RewardPopupTestQueued"; }
};
PopupCreator<QueuedPopup> gQueuedCreator{QueuedPopup::getPageName(), {3, 3}};

// A popup under the reward popup that counts the destinations asked of it.
class DestinationPopup : public PopupPage {
public:
    static const char* getPageName() { return "RewardPopupTestDestination"; }
    UIElement* getCollectEffectTarget(const gameAPI::RewardItem&, const std::string&) override {
        ++mAsked;
        return getRoot();
    }
    int mAsked = 0;
};
PopupCreator<DestinationPopup> gDestinationCreator{DestinationPopup::getPageName(), {3, 3}};

using RewardPopups = RewardPopupStage<game_test::MedalFeatureTest>;

TEST_F(RewardPopups, ARewardOrItsOwnParameterReplacesTheListAnythingElseShowsItAsFilled) {
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    ui_rewards_queue::addRewardFromMessage(rewardOf({RewardItem(Resource::Gold, 3)}));
    RewardPopup* popup = show(Page::Params(rewardOf({RewardItem(Resource::Money, 5)})));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(ui_rewards_queue::getRewards()[0].reward.getResources().getAmount(Resource::Money), 5u);
    EXPECT_EQ(cardsShown(popup), 1u);
    page_manager::closePopups(true, true);
    run(3);

    RewardPopup::CustomParam custom;
    custom.reward = rewardOf({RewardItem(Resource::Steel, 2), RewardItem(Resource::Oil, 4)});
    ui_rewards_queue::addRewardFromMessage(rewardOf({RewardItem(Resource::Gold, 3)}));
    popup = show(Page::Params(custom));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(ui_rewards_queue::getRewards().size(), 1u);
    EXPECT_EQ(cardsShown(popup), 2u);
    page_manager::closePopups(true, true);
    run(3);

    ui_rewards_queue::addRewardFromMessage(rewardOf({RewardItem(Resource::Gold, 3)}));
    ui_rewards_queue::addRewardFromMessage(rewardOf({RewardItem(Resource::Money, 5)}));
    popup = show(Page::Params(7));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ui_rewards_queue::getRewards().size(), 2u);
    EXPECT_EQ(cardsShown(popup), 2u);
}

TEST_F(RewardPopups, ResourcesTheRewardsLogicDropsAreShownOnlyWhenAsked) {
    RewardPopup::CustomParam custom;
    custom.reward = rewardOf({RewardItem(Resource::Money, 5), RewardItem(Resource::ActivityEventPoints, 9)});
    ASSERT_TRUE(rewards_logic::api::RewardsLogic::get()->isResourceSkipped(Resource::ActivityEventPoints))
        << "no activity event runs";
    RewardPopup* popup = show(Page::Params(custom));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(cardsShown(popup), 1u);
    page_manager::closePopups(true, true);
    run(3);

    custom.showSkippedResources = true;
    popup = show(Page::Params(custom));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(cardsShown(popup), 2u);
}

TEST_F(RewardPopups, EachNewMedalTypeIsPresentedOnceForItsFirstCardBeforeThePopupCloses) {
    medal_logic::api::MedalJournal* journal = medal_logic::api::getMedalJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_FALSE(journal->isOpened(kTankAttack));
    journal->open(kTankAttack);
    ASSERT_TRUE(PopupPage::show(RewardPopup::getPageName(),
                                Page::Params(rewardOf({medalCard(kInfantryAttack, Medal::Tier::Common),
                                                       medalCard(kTankAttack, Medal::Tier::Rare),
                                                       medalCard(kTankAttack, Medal::Tier::Epic)})),
                                nullptr));
    run(30);
    const Page* popup = page_manager::getPopup(1, true);
    ASSERT_NE(dynamic_cast<const RewardPopup*>(popup), nullptr);
    ASSERT_EQ(topName(), NewMedalPopup::getPageName());
    const auto& param = static_cast<const NewMedalPopup*>(top())->getParam();
    EXPECT_EQ(param.info.type, kTankAttack);
    EXPECT_EQ(param.info.tier, Medal::Tier::Rare) << "the first card of the type";
    EXPECT_EQ(param.info.faction, Medal::getFaction(kTankAttack));
    EXPECT_FLOAT_EQ(param.startScale, 0.46f);

    // The new-medal popup's card flies in first; a tap before closes nothing.
    for (int frame = 0; frame < 600 && static_cast<const NewMedalPopup*>(top())->isOpening(); ++frame)
        run(1);
    ASSERT_FALSE(static_cast<const NewMedalPopup*>(top())->isOpening());
    tapAnywhere();
    EXPECT_EQ(top(), popup) << "one popup for the type, then the reward popup again";
    tapAnywhere();
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

TEST_F(RewardPopups, TheCollectSoundPlaysOnceAsTheCardsStartFlying) {
    struct Case {
        const char* given;
        const char* played;
    };
    for (const Case& c :
         {Case{"", "Resource_Collect_Other"}, Case{"Resource_Collect_Global", "Resource_Collect_Global"}}) {
        SCOPED_TRACE(c.played);
        const int before = timesPlayed(c.played);
        RewardPopup::CustomParam custom;
        custom.reward = rewardOf({RewardItem(Resource::Money, 5)});
        custom.collectSound = c.given;
        ASSERT_NE(show(Page::Params(custom)), nullptr);
        EXPECT_EQ(timesPlayed(c.played), before);
        tapAnywhere();
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        EXPECT_EQ(timesPlayed(c.played), before + 1);
    }
}

TEST_F(RewardPopups, TheCardsFlyToWhatThePopupBeneathNames) {
    ASSERT_TRUE(PopupPage::show(DestinationPopup::getPageName(), nullptr));
    run(3);
    auto* beneath = dynamic_cast<DestinationPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(beneath, nullptr);
    ASSERT_NE(show(Page::Params(rewardOf({RewardItem(Resource::Money, 5), RewardItem(Resource::Steel, 2)}))),
              nullptr);
    tapAnywhere();
    EXPECT_EQ(top(), beneath);
    EXPECT_EQ(beneath->mAsked, 2);
}

TEST_F(RewardPopups, ClosingOpensTheQueuedLevelUpAndEmptiesTheList) {
    ui_popup_queue::add(QueuedPopup::getPageName(), ui_popup_queue::Priority(3));
    ui_rewards_queue::setTitle("IDS_SOME_TITLE");
    ASSERT_NE(show(Page::Params(rewardOf({RewardItem(Resource::Money, 5)}))), nullptr);
    tapAnywhere();
    EXPECT_EQ(topName(), QueuedPopup::getPageName());
    EXPECT_TRUE(ui_rewards_queue::getRewards().empty());
    EXPECT_TRUE(ui_rewards_queue::getTitle().empty());
}

// Without the medal feature there is no journal, and no medal is new.
class WithoutMedals : public game_test::EquipMedalsTest {
protected:
    void registerFeatures(bool) override {}
};
using RewardPopupsWithoutJournal = RewardPopupStage<WithoutMedals>;

TEST_F(RewardPopupsWithoutJournal, NoMedalIsPresented) {
    ASSERT_EQ(medal_logic::api::getMedalJournal(), nullptr);
    RewardPopup* popup = show(Page::Params(rewardOf({medalCard(kTankAttack, Medal::Tier::Rare)})));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(top(), popup);
}

} // namespace
} // namespace reward_popup_test
