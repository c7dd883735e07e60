// The common reward popup over the entered equipment-and-medal owner: which
// rewards its list shows for each kind of parameter, the new-medal popups it
// presents before it can be closed, the collect sound as the cards fly, and
// what its closing opens and empties.
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/fmod/fmod.h"
#include "sources/Features/MedalLogic/Api/Logics/MedalJournal.h"
#include "sources/Features/MedalLogic/UI/Popups/NewMedalPopup.h"
#include "sources/Features/MedalLogic/UI/Popups/medal_popups.h"
#include "sources/Features/RewardsLogic/Api/RewardsLogic.h"
#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Features/RewardsLogic/UI/Popups/reward_popups.h"
#include "sources/Tools/UI/props/UIPCustomData.h"
#include "sources/Tools/UI/ui_popup_queue.h"
#include "sources/Tools/UI/ui_rewards_queue.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/equip_medals_fixture.h"
#include "tests/support/game/popup_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reward_popup_test {
namespace {

using gameAPI::Medal;
using gameAPI::Reward;
using gameAPI::RewardItem;
using medal_logic::ui::NewMedalPopup;
using rewards_logic::ui::RewardPopup;
using Resource = gameAPI::resource::Type;

// A popup the queue opens after the reward popup.
class QueuedPopup : public PopupPage {
public:
    static const char* getPageName() { return "RewardPopupTestQueued"; }
};
PopupCreator<QueuedPopup> gQueuedCreator{QueuedPopup::getPageName(), {3, 3}};

// Types the owner has not opened yet.
constexpr auto kTankAttack = static_cast<Medal::Type>(3);
constexpr auto kInfantryAttack = static_cast<Medal::Type>(22);

RewardItem medalCard(Medal::Type type, Medal::Tier tier) { return RewardItem(Medal::Info(type, tier, 0, 0), 1, false); }

Reward rewardOf(const std::vector<RewardItem>& items) {
    Reward reward;
    for (const RewardItem& item : items)
        reward.addItem(item, false);
    return reward;
}

template <class Base> class RewardPopupStage : public game_test::PopupStageTest<Base> {
protected:
    void registerFeatures(bool registered) override {
        Base::registerFeatures(registered);
        rewards_logic::api::RewardsLogic::registerFeature(registered);
    }
    void SetUp() override {
        Base::SetUp();
        ASSERT_NO_FATAL_FAILURE(this->startStage({"medal_cards", "warbase_hud"}));
        medal_logic::ui::keepPopups();
        rewards_logic::ui::keepPopups();
        ui_rewards_queue::clear();
    }
    void TearDown() override {
        this->stopStage();
        ui_rewards_queue::clear();
        ui_popup_queue::clear();
        Base::TearDown();
        audio::testing::reset();
    }

    RewardPopup* show(const Page::Params& params) {
        return this->template showFor<RewardPopup>(params, 30);
    }
    static const Page* top() { return page_manager::getPopup(0, true); }
    static std::string topName() { return top() ? top()->getName() : std::string("<none>"); }
    // The list's reward-item cards as the popup laid them out.
    static size_t cardsShown(const RewardPopup* popup) {
        const UIElement* list = popup->getRoot()->getChildByPath("Skin.Reward.List");
        size_t count = 0;
        std::function<void(const UIElement*)> walk = [&](const UIElement* elem) {
            for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext()) {
                const auto* data = child->findProp<UIPCustomData>();
                if (data && data->getDataType() == UIPCustomData::Type::RewardItem)
                    ++count;
                else
                    walk(child);
            }
        };
        if (list)
            walk(list);
        return count;
    }
    // A tap on the dimmed screen beside the cards.
    void tapAnywhere() {
        const auto* popup = dynamic_cast<const PopupPage*>(top());
        ASSERT_NE(popup, nullptr);
        UIElement* screen = popup->getRoot()->getChild("ScreenBtn");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(test_support::tapElement(screen, screen->getAbsPos() + glm::vec2(5.0f)));
        this->run(30);
    }
    static int timesPlayed(const std::string& name) {
        int count = 0;
        for (const auto& instance : audio::testing::instances())
            if (instance.path.size() >= name.size() &&
                instance.path.compare(instance.path.size() - name.size(), name.size(), name) == 0)
                ++count;
        return count;
    }
};

using RewardPopups = RewardPopupStage<game_test::MedalFeatureTest>;

TEST_F(RewardPopups, ARewardOrItsOwnParameterReplacesTheListAnythingElseShowsItAsFilled) {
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
    for (const Case& c : {Case{"", "Resource_Collect_Other"}, Case{"Resource_Collect_Global", "Resource_Collect_Global"}}) {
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
