#include "sources/Features/CampaignFaction/UI/CampaignFactionMainPopup.h"
#include "sources/Features/CampaignFaction/UI/CampaignFactionReinforcementPopups.h"

#include "sources/Features/RewardsLogic/UI/Popups/RewardPopup.h"
#include "sources/Tools/UI/ui_tools.h"
#include "tests/sources/Features/CampaignFaction/UI/campaign_faction_screens_fixture.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/recording_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaign_faction_main_popup_test {
namespace {

using campaign_faction::api::CampaignFaction;
using campaign_faction::ui::CampaignFactionMainPopup;
using campaign_faction::ui::CampaignFactionReinforcementInfoPopup;
using campaign_faction_test::ussrAt;
using Numbers = std::vector<uint32_t>;

// "RewardPopup": the rewards it was opened with.
class RewardPopupRecorder : public PopupPage {
public:
    static std::vector<gameAPI::Reward>& shown() {
        static std::vector<gameAPI::Reward> rewards;
        return rewards;
    }
    bool _validateCreationParam(Params& params) override {
        if (params.holds<gameAPI::Reward>())
            shown().push_back(params.getValue<gameAPI::Reward>());
        return true;
    }
};
PopupCreator<game_test::RecordingPopupFor<rewards_logic::ui::RewardPopup, RewardPopupRecorder>>
    gRewardPopupCreator{"RewardPopup", {0, 0}};

class MainPopupTest : public campaign_faction_screens_test::FactionScreensTest {
protected:
    Numbers listed(uint32_t level, uint32_t first, uint32_t last) {
        EXPECT_NO_FATAL_FAILURE(enter(ussrAt(level, first, last)));
        return CampaignFactionMainPopup::getOpponentNumbers(missions(0));
    }
    static Numbers range(uint32_t high, uint32_t low) {
        Numbers numbers;
        for (uint32_t n = high; n >= low; --n)
            numbers.push_back(n);
        return numbers;
    }
    CampaignFactionMainPopup* openFor(uint32_t faction) {
        CampaignFaction::setCurrentFaction(faction);
        return open<CampaignFactionMainPopup>();
    }
};

struct WindowCase {
    uint32_t level;
    uint32_t last;
    uint32_t highest;
    uint32_t lowest;
};

class OpponentWindow : public MainPopupTest, public ::testing::WithParamInterface<WindowCase> {};

// The missions are 1..last; the listed ones run from `highest` down to `lowest`.
TEST_P(OpponentWindow, ListsTheLevelsMissionWithFiveAfterAndTenBefore) {
    const WindowCase& test = GetParam();
    EXPECT_EQ(listed(test.level, 1, test.last), range(test.highest, test.lowest));
}

INSTANTIATE_TEST_SUITE_P(Levels, OpponentWindow,
                         ::testing::Values(WindowCase{1, 20, 6, 1},    // the first: five after
                                           WindowCase{20, 20, 20, 10}, // the last: ten before
                                           WindowCase{10, 20, 15, 1},  // before it stops at the first
                                           WindowCase{14, 16, 16, 4},  // after it stops at the last
                                           WindowCase{25, 20, 20, 11}  // unknown: the last ten
                                           ));

TEST_F(MainPopupTest, OnlyThePassedMissionBeforeTheLevelIsReplayed) {
    ASSERT_NO_FATAL_FAILURE(enter(ussrAt(10, 1, 20)));
    EXPECT_TRUE(CampaignFactionMainPopup::hasReplayButton(missions(0), 9));
    EXPECT_FALSE(CampaignFactionMainPopup::hasReplayButton(missions(0), 8));
}

TEST_F(MainPopupTest, PastTheLastKnownMissionTheLastOneIsReplayed) {
    ASSERT_NO_FATAL_FAILURE(enter(ussrAt(25, 1, 20)));
    EXPECT_TRUE(CampaignFactionMainPopup::hasReplayButton(missions(0), 20));
    EXPECT_FALSE(CampaignFactionMainPopup::hasReplayButton(missions(0), 19));
}

TEST_F(MainPopupTest, RowsOfferTheAttackAndTheReplayAndLockWhatLiesAhead) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionMainPopup* popup = openFor(0);
    ASSERT_NE(popup, nullptr);
    const UIElement* opponents = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Opponents");
    ASSERT_NE(opponents, nullptr);
    const UIElement* current = opponents->findChild("10");
    const UIElement* replay = opponents->findChild("9");
    const UIElement* older = opponents->findChild("8");
    const UIElement* ahead = opponents->findChild("11");
    ASSERT_TRUE(current && replay && older && ahead);
    EXPECT_NE(current->getChild("Button"), nullptr);
    ASSERT_NE(replay->getChild("Button"), nullptr);
    EXPECT_FALSE(replay->getChild("Button")->isDisabled());
    EXPECT_EQ(older->getChild("Button"), nullptr);
    EXPECT_EQ(ahead->getChild("Button"), nullptr);
    EXPECT_NE(ahead->getChild("Lock"), nullptr);
    EXPECT_FLOAT_EQ(ahead->getAlpha(), 0.5f);
    EXPECT_TRUE(popup->getOpponentTimers().empty());
}

TEST_F(MainPopupTest, AClearAttackFlagDisablesTheReplayWithTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // America stands at level 3 with its attack used up.
    CampaignFactionMainPopup* popup = openFor(1);
    ASSERT_NE(popup, nullptr);
    const UIElement* replay = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Opponents")->findChild("2");
    ASSERT_NE(replay, nullptr);
    const UIElement* button = replay->getChild("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isDisabled());
    EXPECT_EQ(textAt(button, "Countdown.Time"), ui_tools::timeToShortString(3600, false).data());
    EXPECT_EQ(popup->getOpponentTimers().size(), 1u);
}

TEST_F(MainPopupTest, TheHireButtonIsGreyWithoutAVideoAndARentsEndRebuildsTheCards) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionMainPopup* popup = openFor(0);
    ASSERT_NE(popup, nullptr);
    const UIElement* cards = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Cards");
    ASSERT_NE(cards, nullptr);
    // A rent of a lower level runs: no hire is offered.
    EXPECT_EQ(cards->getChild("HireButton"), nullptr);

    runFor(1800.0);
    const UIElement* hire = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Cards.HireButton");
    ASSERT_NE(hire, nullptr);
    // No ads service: grey.
    EXPECT_FLOAT_EQ(hire->getSaturation(), 0.0f);
}

TEST_F(MainPopupTest, ACardOpensItsInfoWithACopyThatOutlivesAReload) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CampaignFactionMainPopup* popup = openFor(0);
    ASSERT_NE(popup, nullptr);
    // Level 10 offers the level-9 reinforcement.
    UIElement* card = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Cards.1109");
    ASSERT_NE(card, nullptr);
    // The records the card was built from go with the next load.
    ASSERT_TRUE(CampaignFaction::get()->load(campaign_faction_test::ussrAt(10, 8, 20)));
    ASSERT_TRUE(test_support::tapElement(card));
    run(3);
    const auto* info =
        dynamic_cast<const CampaignFactionReinforcementInfoPopup*>(page_manager::getPopup(0, true));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getReinforcement().unit.getUnit().getUID(), 1109u);
}

TEST_F(MainPopupTest, AFinishedOperationsRewardIsCollectedThenItsSlidesOffered) {
    RewardPopupRecorder::shown().clear();
    // Every mission of the first ussr operation lies behind level 9.
    ASSERT_NO_FATAL_FAILURE(enter(ussrAt(9, 1, 30)));
    CampaignFactionMainPopup* popup = openFor(0);
    ASSERT_NE(popup, nullptr);
    const UIElement* opponents = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Opponents");
    UIElement* operation = opponents->getChild("Operation");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->getPos(), glm::vec2(140.0f, 54.0f));
    EXPECT_EQ(opponents->getChild("Scroller")->getSize(), glm::vec2(641.0f, 373.0f));
    EXPECT_EQ(operation->getChild("View"), nullptr);
    UIElement* wreath = operation->getChild("Reward");
    ASSERT_NE(wreath, nullptr);
    ASSERT_NE(wreath->getFirstChild(), nullptr);

    ASSERT_TRUE(test_support::tapElement(wreath->getFirstChild()));
    run(3);
    EXPECT_EQ(topName(), "RewardPopup");
    ASSERT_EQ(RewardPopupRecorder::shown().size(), 1u);
    EXPECT_FALSE(RewardPopupRecorder::shown()[0].isEmpty());
    // Rebuilt: collected, not yet viewed.
    operation = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Opponents.Operation");
    ASSERT_NE(operation, nullptr);
    EXPECT_NE(operation->getChild("View"), nullptr);
    EXPECT_EQ(operation->getChild("Reward"), nullptr);
}

TEST_F(MainPopupTest, WithoutAnOperationTheColumnsHeadTheLongerList) {
    ASSERT_NO_FATAL_FAILURE(enter(ussrAt(1, 1, 20)));
    // The united kingdom has no operations configured.
    CampaignFactionMainPopup* popup = openFor(2);
    ASSERT_NE(popup, nullptr);
    const UIElement* opponents = popup->getRoot()->getChildByPath("Screen.Skin.Paper.Opponents");
    EXPECT_EQ(opponents->getChild("Operation"), nullptr);
    EXPECT_EQ(opponents->getChild("Scroller")->getSize(), glm::vec2(641.0f, 463.0f));
}

} // namespace
} // namespace campaign_faction_main_popup_test
