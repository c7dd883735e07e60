// The rating arena window's alliances war rating: filled once both the
// answer and the animation have come, its sub-tabs, tints, places, rewards,
// pinned own row and the info popup of a row, also after the player left the
// alliance.
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainAllianceRatingsTab.h"

#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_alliance_tabs_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rating_arena_ui_test {
namespace {

using alliances::ui::AllianceInfoPopup;
using game_test::RecordingPopup;
using rating_arena::ui::RatingArenaMainAllianceRatingsTab;
using SubTab = RatingArenaMainAllianceRatingsTab::TabType;

size_t emptyFrames(const UIElement* item) {
    size_t count = 0;
    for (const UIElement* child = item->getChild("Bkg")->getFirstChild(); child; child = child->getNext())
        count += child->getName() == "Empty";
    return count;
}

TEST_F(AllianceTabsTest, AnAnswerAfterTheAnimationBuildsAtOnceTheSubTabChosenMeanwhile) {
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getTabType(), Tab::AllianceRatings);
    EXPECT_TRUE(requests_ui_indicator::isShown());
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    EXPECT_EQ(RatingArenaMainAllianceRatingsTab::testing::currentSubTab(), SubTab::Rewards);
    EXPECT_EQ(list(popup), nullptr) << "nothing is built while the rating is asked for";

    ASSERT_NO_FATAL_FAILURE(answerWarRating());
    ASSERT_NE(list(popup), nullptr);
    EXPECT_FALSE(requests_ui_indicator::isShown());
    EXPECT_EQ(key(find(popup, "Screen.Content.Hat")->getLastChild()), "IDS_RATING_ARENA_COLUMN_NAME_REWARD");
    EXPECT_EQ(arena().getSavedData("alliances_war_place").getInt(0), 16);
    EXPECT_EQ(arena().getSavedData("alliances_war_timestamp").getInt(0),
              arena().getLeagueLogic().getSeasonEnd());

    // Loaded now: the tab fills again without asking.
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_6")));
    run(60);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_5")));
    run(60);
    ASSERT_EQ(popup->getTabType(), Tab::AllianceRatings);
    EXPECT_FALSE(isRunning(kWarRatingPath));
    ASSERT_NE(list(popup), nullptr);
    EXPECT_EQ(RatingArenaMainAllianceRatingsTab::testing::currentSubTab(), SubTab::Leaders)
        << "reset by the switch";
}

TEST_F(AllianceTabsTest, AnAnswerBeforeTheTabAnimationsEndWaitsForIt) {
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_6")));
    run(60);
    ASSERT_EQ(popup->getTabType(), Tab::AllianceMembers);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_5")));
    for (int i = 0; i < 60 && popup->getTabType() != Tab::AllianceRatings; ++i)
        frame();
    ASSERT_EQ(popup->getTabType(), Tab::AllianceRatings);
    const GSProtocol::RequestHandle request = started(kWarRatingPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, warRating());
    frame();
    ASSERT_TRUE(rating_arena::api::AlliancesWarRatingLogic::get()->isLoaded()) << "answered";
    EXPECT_EQ(list(popup), nullptr) << "the tab still slides in";
    EXPECT_TRUE(requests_ui_indicator::isShown());
    run(60);
    EXPECT_NE(list(popup), nullptr);
    EXPECT_FALSE(requests_ui_indicator::isShown());
}

TEST_F(AllianceTabsTest, RowsAreTintedPlacedAndOpenTheirAllianceWithoutActions) {
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerWarRating());
    const uint32_t tints[] = {0xFFD24Au, 0xC7E5FFu, 0xFF7E20u};
    for (int index = 0; index < 3; ++index) {
        const UIElement* tint = item(popup, index)->getChildByPath("Bkg.Tint");
        ASSERT_NE(tint, nullptr) << index;
        EXPECT_EQ(tintRgbOf(tint), tints[index]) << index;
    }
    // From the fourth row on, the fifth, seventh … rows are the lighter.
    for (const auto& [index, alpha] : {std::pair{3, 0.3f}, {4, 0.1f}, {5, 0.3f}, {6, 0.1f}}) {
        EXPECT_EQ(item(popup, index)->getChildByPath("Bkg.Tint"), nullptr) << index;
        EXPECT_FLOAT_EQ(item(popup, index)->getChild("Bkg")->getAlpha(), alpha) << index;
    }
    EXPECT_EQ(placeOf(item(popup, 0)), "1");
    EXPECT_EQ(placeOf(item(popup, kUnplacedIndex)), "-") << "not placed by the server";
    EXPECT_EQ(text(item(popup, 0)->getChildByPath("Bkg.Title")),
              textRenderer::escapeMarkup("<clr:red>Alliance 0"));

    ASSERT_TRUE(test_support::tapElement(item(popup, 1)->getChildByPath("Bkg.Touch")));
    run(5);
    closeTopPopup();
    ASSERT_TRUE(
        test_support::tapElement(find(popup, "Screen.Content.Scroller.player_pinned_item.Bkg.Touch")));
    ASSERT_EQ(RecordingPopup::opened().size(), 2u);
    const auto other = RecordingPopup::opened()[0].second.getValue<AllianceInfoPopup::PopupParam>();
    EXPECT_EQ(other.alliance->getInternalId(), String("a-1"));
    EXPECT_EQ(other.hideActions, 1);
    const auto own = RecordingPopup::opened()[1].second.getValue<AllianceInfoPopup::PopupParam>();
    EXPECT_EQ(own.alliance, alliances::api::Alliances::get()->getOwnAlliance());
    EXPECT_EQ(own.hideActions, 1);
}

TEST_F(AllianceTabsTest, ThePinnedOwnRowStandsInWhileTheOwnRowIsBelowAndSubTabsKeepTheFirstRow) {
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerWarRating());
    const UIElement* own = pinned(popup);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(placeOf(own), "16");
    EXPECT_NE(own->getChild("Frame"), nullptr);
    UIPDynamicScroller* rows = list(popup);
    for (int step = 0; step < 200 && own->isVisible(); ++step) {
        rows->scrollForced({0.0f, 40.0f});
        run(1);
    }
    EXPECT_FALSE(own->isVisible());
    ASSERT_NE(rows->findItem(kOwnIndex), nullptr);
    EXPECT_EQ(rows->findItem(kOwnIndex)->getName(), "player_item");

    const int first = rows->getFirstIndex();
    const float offset = rows->findItem(first)->getPos().y;
    ASSERT_GT(first, 0);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    ASSERT_NE(list(popup), nullptr);
    EXPECT_EQ(list(popup)->getFirstIndex(), first);
    EXPECT_FLOAT_EQ(list(popup)->findItem(first)->getPos().y, offset);
}

TEST_F(AllianceTabsTest, RewardsOfAPlaceWithoutBracketAreEmptyFramesAndTheOwnRowSaysNoReward) {
    // Brackets no player meets, with a gap at place 4.
    game_test::installConfigPlist(rating_arena::api::AlliancesWarRatingLogic::kConfig,
                                  "alliance_war_one_instance");
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerWarRating());
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    // Instance 1 pays places 1-3 and 5-10 one reward each.
    EXPECT_EQ(emptyFrames(item(popup, 0)), 4u);
    EXPECT_EQ(emptyFrames(item(popup, 3)), 5u) << "place 4 lies in the gap";
    EXPECT_EQ(emptyFrames(item(popup, 4)), 4u);
    EXPECT_NE(pinned(popup)->getChildByPath("Bkg.NoReward"), nullptr) << "place 16";
    EXPECT_EQ(emptyFrames(pinned(popup)), 0u);
}

TEST_F(AllianceTabsTest, LeavingTheAllianceWithTheTabOpenLeavesItsRowsAndBuildsNoMore) {
    RatingArenaMainPopup* popup = openWar();
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerWarRating());
    ASSERT_TRUE(alliances::api::Alliances::get()->leaveAlliance());
    game_test::takePendingBatch();
    UIPDynamicScroller* rows = list(popup);
    for (int step = 0; step < 100 && !rows->findItem(kOwnIndex + 2); ++step) {
        rows->scrollForced({0.0f, 40.0f});
        run(1);
    }
    ASSERT_NE(rows->findItem(kOwnIndex), nullptr);
    EXPECT_EQ(text(rows->findItem(kOwnIndex)->getChildByPath("Bkg.Title")), "Own") << "the alliance left";
    // A sub-tab switch without an alliance builds no rows; reopened, the tab
    // asks for nothing and records no place.
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    ASSERT_NE(find(popup, "Screen.Content.Scroller"), nullptr);
    EXPECT_EQ(item(popup, 0), nullptr);
    test_support::logs().expectLog(test_support::checkReport("alliancePlayer"));
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_6")));
    run(60);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_5")));
    run(60);
    EXPECT_FALSE(isRunning(kWarRatingPath));
}

} // namespace
} // namespace rating_arena_ui_test
