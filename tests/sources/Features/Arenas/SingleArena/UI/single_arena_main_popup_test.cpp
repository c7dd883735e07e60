// The tournament's main popup over a running field of twelve: the pyramid of
// the first ten, the round of five, the panels of each state, the choice's
// countdown, the start banner, the looks and taps of beaten, out and own
// participants, the wait panels of battles still running, the lateness
// dialog and the gold look.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaMainPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_tournament_fixture.h"

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/Page.h"
#include "TolmarEngine/native/ui/elems/props/UIPButton.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaChooseOpponentPopup.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "sources/Tools/UI/InGameNotification.h"
#include "sources/Tools/api_tools.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <algorithm>

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaChooseOpponentPopup;
using single_arena::ui::SingleArenaMainPopup;

class MainPopupTest : public TournamentScreensTest {
protected:
    SingleArenaMainPopup* openPopup() { return open<SingleArenaMainPopup>(); }
    // The image's tint, less its alpha.
    static glm::vec3 colorOf(const UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        return image && image->getSprite() ? glm::vec3(image->getSprite()->getColor()) : glm::vec3(-1.0f);
    }
    static glm::vec3 rgb(uint32_t argb) {
        return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
    }
    // Participant 4 fights on for a minute, so the round stays open.
    void holdRound() {
        tournament->setState(TournamentState::WaitEnemies);
        participant(4).setEndTimestamp(api_tools::getServerTime() + 60);
    }
    static std::string toast() {
        InGameNotification* toasts = InGameNotification::get();
        if (!toasts)
            return "";
        if (!toasts->getQueue().empty())
            return toasts->getQueue().back().text.data();
        return toasts->getState() == InGameNotification::Idle ? "" : toasts->getCurrentItem().text.data();
    }
};

// Without the arena the tournament's popups cannot be built: each one gives
// up and leaves neither its blur nor its touch block over the screen.
TEST_F(MainPopupTest, WithoutTheArenaItsTournamentPopupsLeaveTheScreenAsItWas) {
    SingleArenaTournament::testing::remove();
    SingleArena::registerFeature(false);
    restartSession();
    ASSERT_EQ(SingleArenaTournament::get(), nullptr);
    const std::pair<const char*, Page::Params> popups[] = {
        {SingleArenaMainPopup::getPageName(), Page::Params()},
        {SingleArenaChooseOpponentPopup::getPageName(), Page::Params(UniParam<1024u>(uint32_t(0)))},
    };
    for (const auto& [name, params] : popups) {
        SCOPED_TRACE(name);
        test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
        EXPECT_FALSE(PopupPage::show(name, params, nullptr));
        run(30);
        EXPECT_EQ(page_manager::getPopupsCount(), 0u);
        EXPECT_EQ(UIElement::getScreen()->findChild(PopupPage::kBackLayerName), nullptr);
    }
}

TEST_F(MainPopupTest, ThePyramidHoldsTheFirstTenAtTheirPlacesAndTheRoundOfFive) {
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    for (uint32_t i = 0; i < 10; ++i) {
        const UIElement* elem = find(popup, item(i));
        ASSERT_NE(elem, nullptr) << i;
        EXPECT_EQ(elem->getPos(), SingleArenaMainPopup::itemPosition(i)) << i;
    }
    EXPECT_EQ(find(popup, item(10)), nullptr);
    EXPECT_EQ(find(popup, item(11)), nullptr);
    EXPECT_EQ(textOf(find(popup, "Content.Header.RoundPanel.Align.Value")), "2/5");
    EXPECT_EQ(textOf(find(popup, "Content.Header.arena_ribbon_red.Value")), std::to_string(own() + 1));
    // Names come from other players and are shown as written.
    EXPECT_EQ(textOf(find(popup, item(0) + ".Content.Name")), tournament->getPlayer(0).getName());

    popup->closeImmediately();
    run(2);
    start(6);
    tournament->setState(TournamentState::Finished);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(find(popup, "Content.Header.RoundPanel.Align.Value")), "5/5");
    EXPECT_NE(find(popup, "Content.Header.CollectBtn"), nullptr);
    EXPECT_EQ(keyOf(find(popup, "Content.Header.StatePanel.ScaledPanel.IDS_ARENA_SINGLE_MAIN_BANNER_FINISH")),
              "IDS_ARENA_SINGLE_MAIN_BANNER_FINISH");
}

TEST_F(MainPopupTest, AnInactiveTournamentShowsBadgeRoundPlaceAndItemsWithoutTimers) {
    start(3, false);
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    for (const char* path : {"Content.Header.PremiumPanel", "Content.Header.RoundPanel",
                             "Content.Header.arena_ribbon_red", "Content.Items.Item_0"})
        EXPECT_NE(find(popup, path), nullptr) << path;
    for (const char* path : {"Content.Header.StatePanel", "Content.Header.BonusPanel", "Content.Header.CollectBtn"})
        EXPECT_EQ(find(popup, path), nullptr) << path;
}

TEST_F(MainPopupTest, TheCountdownNeverShowsMoreThanTheRoundsTimeAndTheBonusFallsWithIt) {
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const std::string countdown = "Content.Header.StatePanel.ScaledPanel.Row.Value";
    const std::string bonus = "Content.Header.BonusPanel.ScaledPanel.Row.Value";
    // The tournament's clock carries 3 s more than the choice shows.
    ASSERT_GT(tournament->getSelectEnemyTimeLeft(), 30);
    EXPECT_EQ(textOf(find(popup, countdown)), ui_tools::timeToShortString(30, false).data());
    EXPECT_EQ(textOf(find(popup, bonus)), "30");
    EXPECT_TRUE(runUntil([&] { return textOf(find(popup, bonus)) != "30"; }, 6.0));
    EXPECT_LE(tournament->getSelectEnemyTimeLeft(), 30);
    EXPECT_EQ(textOf(find(popup, countdown)),
              ui_tools::timeToShortString(tournament->getSelectEnemyTimeLeft(), false).data());
    EXPECT_LT(std::stoi(textOf(find(popup, bonus))), 30);
}

TEST_F(MainPopupTest, TheStartBannerPlaysOnlyWithinTheFirstSecondAndLocksInputForItsThreeSeconds) {
    start(1);
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getRoot()->getChild("AnimLayer"), nullptr);
    EXPECT_EQ(keyOf(popup->getRoot()->getChildByPath("AnimLayer.Strip.Text")), "IDS_ARENA_SINGLE_MAIN_BANNER_START");
    EXPECT_FALSE(popup->_isInputEnabled());
    runFor(1.5);
    EXPECT_FALSE(popup->_isInputEnabled());
    ASSERT_TRUE(runUntil([&] { return popup->getRoot()->getChild("AnimLayer") == nullptr; }, 3.0));
    EXPECT_TRUE(popup->_isInputEnabled());
    popup->closeImmediately();
    run(2);

    start(1);
    runFor(1.5);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getRoot()->getChild("AnimLayer"), nullptr);
    EXPECT_TRUE(popup->_isInputEnabled());
}

TEST_F(MainPopupTest, BeatenOutAndOwnItemsLookAndAnswerTheirWay) {
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(withKey(find(popup, item(kBeaten)), "IDS_BATTLE_DEBRIEFING_VICTORY"), nullptr);
    EXPECT_EQ(find(popup, item(kBeaten) + ".Content.Reward"), nullptr);
    EXPECT_NE(find(popup, item(kPremium) + ".arena_premium_marker"), nullptr);
    EXPECT_TRUE(find(popup, item(kMarked) + ".Content.Avatar.Mark")->isVisible());
    EXPECT_FALSE(find(popup, item(kPremium) + ".Content.Avatar.Mark")->isVisible());
    // Lower places than the player's are worth the "above" points.
    EXPECT_EQ(textOf(find(popup, item(kPremium) + ".Content.Reward.Value")), "+100");
    EXPECT_EQ(textOf(find(popup, item(own() + 1) + ".Content.Reward.Value")), "+60");

    // Toasts show over a page.
    Page page;
    PageStateEvent shown{&page, 0};
    event::send<game_event::Id::PageState>(&shown);
    participant(3).setOut();
    participant(4).setBattleResult(2);
    popup->closeImmediately();
    run(2);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(withKey(find(popup, item(4)), "IDS_BATTLE_DEBRIEFING_DEFEAT"), nullptr);
    EXPECT_EQ(colorOf(find(popup, item(3) + ".Gradient")), rgb(0xFFFF0000u));
    EXPECT_NE(find(popup, item(3) + ".Skull"), nullptr);
    EXPECT_FALSE(find(popup, item(3))->hasProp<UIPButton>());
    EXPECT_EQ(colorOf(find(popup, item(own()) + ".Gradient")), rgb(0xFF00FF00u));
    EXPECT_FALSE(find(popup, item(own()))->hasProp<UIPButton>());

    test_support::tapElement(find(popup, item(kBeaten)));
    run(2);
    EXPECT_EQ(toast(), ui_tools::localize("IDS_ARENA_SINGLE_MAIN_ALREADY_BATTLED_WARNING"));
    EXPECT_EQ(topPopup(), popup);
    test_support::tapElement(find(popup, item(0)));
    run(40);
    auto* choice = dynamic_cast<SingleArenaChooseOpponentPopup*>(topPopup());
    ASSERT_NE(choice, nullptr);
}

TEST_F(MainPopupTest, AfterTheFinishABeatenParticipantOpensTheChoiceToLookAt) {
    start(6);
    tournament->setState(TournamentState::Finished);
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    test_support::tapElement(find(popup, item(kBeaten)));
    run(40);
    EXPECT_NE(dynamic_cast<SingleArenaChooseOpponentPopup*>(topPopup()), nullptr);
    EXPECT_EQ(toast(), "");
}

TEST_F(MainPopupTest, AWaitPanelRebuildsItsItemAfterExactlyItsRemainingSeconds) {
    holdRound();
    // The round's start gave every other participant its result; this one's
    // battle ends in 5 s.
    participant(3).setEndTimestamp(api_tools::getServerTime() + 5);
    const uint32_t won = participant(3).getArenaPointsForRound();
    run(2);
    const std::string before = std::to_string(participant(3).getArenaPoints());
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    // The lateness dialog opens only for a change while the popup is on top.
    EXPECT_EQ(topPopup(), popup);
    const UIElement* waiting = find(popup, item(3));
    ASSERT_NE(waiting, nullptr);
    EXPECT_NE(waiting->getChild("unit_load"), nullptr);
    EXPECT_EQ(textOf(find(popup, item(3) + ".Content.Points.Value")), before);
    // The opening took 1.5 s of the 5.
    runFor(3.0);
    EXPECT_EQ(find(popup, item(3)), waiting);
    ASSERT_TRUE(runUntil([&] { return find(popup, item(3)) != waiting; }, 1.0));
    const UIElement* rebuilt = find(popup, item(3));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, waiting);
    EXPECT_EQ(rebuilt->getChild("unit_load"), nullptr);
    EXPECT_EQ(textOf(find(popup, item(3) + ".Content.Points.Value")),
              std::to_string(participant(3).getArenaPoints() + won));
}

TEST_F(MainPopupTest, WaitEnemiesWhileOnTopRebuildsAndOpensTheLatenessDialog) {
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const UIElement* content = popup->getRoot()->getChild("Content");
    holdRound();
    run(40);
    EXPECT_NE(popup->getRoot()->getChild("Content"), content);
    EXPECT_EQ(keyOf(find(popup, "Content.Header.StatePanel.ScaledPanel.IDS_ARENA_SINGLE_MAIN_FINISHING_ROUND")),
              "IDS_ARENA_SINGLE_MAIN_FINISHING_ROUND");
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getName(), "YesNoDialog");
}

TEST_F(MainPopupTest, TheGoldArenaGlowsAndStartsItsRays) {
    message.set_arena_type(proto_vantor::GOLD_ARENA);
    start(2);
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(colorOf(find(popup, "FX.Glow")), rgb(0xFFE16A00u));
    EXPECT_EQ(colorOf(find(popup, "FX.Glow2")), rgb(0xFFE0581Cu));
    const auto& running = rays_effect::testing::running();
    EXPECT_NE(std::find(running.begin(), running.end(), popup->getName()), running.end());
}

// A wait panel whose item a content rebuild replaced finds its wrapper gone
// and never touches the old item.
TEST_F(MainPopupTest, AWaitPanelEndingWhileItsItemIsRebuiltLeavesTheNewItem) {
    holdRound();
    participant(3).setEndTimestamp(api_tools::getServerTime() + 2);
    SingleArenaMainPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    runFor(1.9);
    popup->onStateChanged(TournamentState::WaitEnemies);
    runFor(1.5);
    run(10);
    const UIElement* rebuilt = find(popup, item(3));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getChild("unit_load"), nullptr);
}

} // namespace
} // namespace single_arena_ui_test
