// The rating arena window's ratings and leagues tabs over "ra_basic" (league
// 12, place 7, a boss in the pool): the list's views, tints, own and pinned
// rows, the banner, the saved season and place, and the league tables with
// their expanded places.
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPScaledBg.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Features/Alliances/UI/alliances_ui_library.h"
#include "sources/Features/Arenas/RatingArena/Api/Logics/AlliancesWarRatingLogic.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainLeaguesTab.h"
#include "sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/RatingArenaMainRatingsTab.h"
#include "sources/Features/PlayerInfo/UI/player_info_ui_library.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/RatingsArenaMain/rating_arena_ratings_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rating_arena_ui_test {
namespace {

using rating_arena::ui::RatingArenaMainLeaguesTab;
using rating_arena::ui::RatingArenaMainRatingsTab;
using View = RatingArenaMainRatingsTab::TabType;

std::vector<std::string> keysIn(const UIElement* elem) {
    std::vector<std::string> keys;
    for (const UIElement* child = elem ? elem->getFirstChild() : nullptr; child; child = child->getNext())
        if (!key(child).empty())
            keys.push_back(key(child));
    return keys;
}

TEST_F(RatingsTabTest, ASwitchWhileLoadingShowsTheLastViewAndThePlacesAreTinted) {
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(RatingArenaMainRatingsTab::testing::isLoading());
    EXPECT_EQ(list(popup), nullptr);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    EXPECT_EQ(RatingArenaMainRatingsTab::testing::currentView(), View::Rewards);
    EXPECT_EQ(list(popup), nullptr);

    ASSERT_NO_FATAL_FAILURE(answerRating(7));
    ASSERT_NE(list(popup), nullptr);
    EXPECT_EQ(keysIn(find(popup, "Screen.Content.Hat")),
              (std::vector<std::string>{"IDS_RATING_ARENA_COLUMN_NAME_NAME",
                                        "IDS_RATING_ARENA_COLUMN_NAME_REWARD"}));
    // The season and the place count as seen.
    EXPECT_EQ(arena().getSavedData("rating_arena_place").getInt(0), 7);
    EXPECT_EQ(arena().getSavedData("rating_arena_timestamp").getInt(0),
              arena().getLeagueLogic().getSeasonEnd());

    const uint32_t tints[] = {0xFFD24Au, 0xC7E5FFu, 0xFF7E20u};
    for (int index = 0; index < 3; ++index) {
        const UIElement* tint = item(popup, index)->getChildByPath("Bkg.Tint");
        ASSERT_NE(tint, nullptr) << index;
        EXPECT_EQ(tintRgbOf(tint), tints[index]) << index;
    }
    EXPECT_EQ(item(popup, 3)->getChildByPath("Bkg.Tint"), nullptr);
    EXPECT_FLOAT_EQ(item(popup, 3)->getChild("Bkg")->getAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(item(popup, 4)->getChild("Bkg")->getAlpha(), 0.1f);
    EXPECT_FLOAT_EQ(item(popup, 5)->getChild("Bkg")->getAlpha(), 0.3f);
    // Place 7 is the player's own, framed row.
    EXPECT_EQ(item(popup, 6)->getName(), "player_item");
    ASSERT_NE(item(popup, 6)->getChild("Frame"), nullptr);
    // Its green shows through the row's lightest shade, where its white texts still read.
    const float shade = item(popup, 6)->getChild("Bkg")->getAlpha();
    const Sprite* green =
        item(popup, 6)->getChild("Frame")->getProp<UIPScaledBg>()->getSprite(UIPScaledBg::C);
    ASSERT_NE(green, nullptr);
    uint32_t shown = 0;
    for (const auto& [channel, shift] :
         {std::pair{green->getColor().r, 16}, std::pair{green->getColor().g, 8},
          std::pair{green->getColor().b, 0}})
        shown |= static_cast<uint32_t>(std::lround(channel * 255.0f * (1.0f - shade))) << shift;
    EXPECT_GE(ui_layout_audit::contrastRatio(0xFFFFFFu, shown), 3.0) << std::hex << shown;

    // Views switch on the list at hand: no second request.
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.left")));
    EXPECT_EQ(started(kGetRatingPath), GS_HANDLE_INVALID);
    EXPECT_EQ(keysIn(find(popup, "Screen.Content.Hat")).size(), 4u);
}

TEST_F(RatingsTabTest, TheAchievementsAreThePlayerInfoBadgesWithTheirHintsAndCounts) {
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    proto_vantor::rating_arena::GetRatingResponse rating = ratingOf(7);
    proto_vantor::Resource* held = rating.mutable_players(1)->mutable_enemy()->mutable_profile()->add_resources();
    held->set_resource_type(proto_vantor::RATING_ARENA_FIRST_PLACE_BADGE);
    held->set_amount(3);
    const GSProtocol::RequestHandle request = started(kGetRatingPath);
    ASSERT_NE(request, GS_HANDLE_INVALID);
    answer(request, rating);
    run(5);

    std::vector<const UIElement*> badges;
    for (const UIElement* child = item(popup, 1)->getChild("Bkg")->getFirstChild(); child; child = child->getNext())
        if (child->getName() == "Slot")
            badges.push_back(child->getChild("Badge"));
    ASSERT_EQ(badges.size(), 4u);
    const gameAPI::resource::Type order[] = {
        gameAPI::resource::Type::BadgeCampaignDiff1, gameAPI::resource::Type::BadgeCampaignDiff2,
        gameAPI::resource::Type::RatingArenaFirstPlaceBadge, gameAPI::resource::Type::BadgeAscendedPlus5Units};
    for (size_t slot = 0; slot < badges.size(); ++slot) {
        ASSERT_NE(badges[slot], nullptr) << slot;
        const UIPHint* hint = badges[slot]->findProp<UIPHint>();
        EXPECT_TRUE(hint && hint->getContent()) << slot;
        EXPECT_EQ(imageNameOf(badges[slot]->getChild("Icon")), player_info::ui::lib::badgeIconName(order[slot]))
            << slot;
        // Only the held first place badge is bright and counted.
        EXPECT_FLOAT_EQ(badges[slot]->getChild("Icon")->getAlpha(), slot == 2 ? 1.0f : 0.3f) << slot;
        EXPECT_EQ(text(badges[slot]->getChild("Amount")), slot == 2 ? "3" : "") << slot;
    }
}

TEST_F(RatingsTabTest, APlayerOutsideTheListSeesHisPinnedRowInTheShortenedBand) {
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerRating(kOutside));
    const UIElement* scroller = find(popup, "Screen.Content.Scroller");
    ASSERT_NE(scroller, nullptr);
    // The boss in the pool takes 46 for the banner, the pinned band 100.
    EXPECT_FLOAT_EQ(scroller->getSize().y, UIElement::getScreen()->getSize().y - 46.0f - 100.0f - 169.0f);
    const UIElement* own = pinned(popup);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(text(own->getChildByPath("Bkg.Place")), "-");
    EXPECT_EQ(own->getChildByPath("Bkg.Tint"), nullptr);
}

TEST_F(RatingsTabTest, ThePinnedRowHidesOnceTheOwnRowRisesAboveIt) {
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerRating(45));
    const UIElement* own = pinned(popup);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(text(own->getChildByPath("Bkg.Place")), "45");
    UIPDynamicScroller* rows = list(popup);
    for (int step = 0; step < 200 && own->isVisible(); ++step) {
        rows->scrollForced({0.0f, 40.0f});
        run(1);
    }
    EXPECT_FALSE(own->isVisible());
    EXPECT_NE(rows->findItem(44), nullptr);
}

TEST_F(RatingsTabTest, TheBossBannerShiftsTheListAndLeadsToTheLeaguesTab) {
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerRating(7));
    ASSERT_NE(find(popup, "Screen.Content.Banner"), nullptr);
    EXPECT_FLOAT_EQ(find(popup, "Screen.Content.Hat")->getPos().y, 145.0f + 46.0f);
    EXPECT_FLOAT_EQ(find(popup, "Screen.Content.Scroller")->getPos().y, 169.0f + 46.0f);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.Banner")));
    run(60);
    EXPECT_EQ(popup->getTabType(), Tab::Leagues);
}

TEST_F(RatingsTabTest, TheRewardsViewFillsFiveSlotsAndSwitchingViewsKeepsTheFirstRow) {
    game_test::setConfigJson(rating_arena::api::RatingArenaSettings::kConfig, "rating_instances.12",
                             "season_rating_rewards",
                             R"([{"place_since": 5, "place_to": 9, "rewards": [
              {"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": 10}},
              {"reward_type": "resource", "resource_info": {"resource_type": "rating_arena_currency", "count": 20}},
              {"reward_type": "resource", "resource_info": {"resource_type": "money", "count": 30}}]}])");
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerRating(kOutside));
    UIPDynamicScroller* rows = list(popup);
    for (int step = 0; step < 8; ++step)
        rows->scrollForced({0.0f, 100.0f});
    run(2);
    const int first = list(popup)->getFirstIndex();
    ASSERT_GT(first, 0);

    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    EXPECT_EQ(list(popup)->getFirstIndex(), first);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.left")));
    EXPECT_EQ(list(popup)->getFirstIndex(), first);

    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Content.HeaderTabs.right")));
    list(popup)->scrollToItem(6);
    run(2);
    const UIElement* seventh = item(popup, 6);
    ASSERT_NE(seventh, nullptr);
    size_t empty = 0;
    for (const UIElement* child = seventh->getChild("Bkg")->getFirstChild(); child; child = child->getNext())
        empty += child->getName() == "Empty";
    EXPECT_EQ(empty, 2u);
    // Place 1 has no bracket: five empty slots.
    list(popup)->scrollToItem(0);
    run(2);
    empty = 0;
    for (const UIElement* child = item(popup, 0)->getChild("Bkg")->getFirstChild(); child;
         child = child->getNext())
        empty += child->getName() == "Empty";
    EXPECT_EQ(empty, 5u);
    EXPECT_NE(pinned(popup)->getChildByPath("Bkg.NoReward"), nullptr);
}

TEST_F(RatingsTabTest, ARebuiltArenaLeavesTheListRowsOfItsOwn) {
    RatingArenaMainPopup* popup = openOn(Tab::Ratings);
    ASSERT_NE(popup, nullptr);
    ASSERT_NO_FATAL_FAILURE(answerRating(45));
    UIPDynamicScroller* rows = list(popup);
    ASSERT_NE(rows, nullptr);
    // The partial update frees every entry of the rating the list was built from.
    ASSERT_TRUE(reload("instance_type: \"12\" league_points: 120"));
    ASSERT_TRUE(arena().getRatingLogic().getPlayers().empty());
    for (int step = 0; step < 200 && !rows->findItem(40); ++step) {
        rows->scrollForced({0.0f, 40.0f});
        run(1);
    }
    const UIElement* row = rows->findItem(40);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->getChildByPath("Bkg.Name")), "Member 41");
    run(30);
}

// ---- The leagues tables

class LeaguesTabTest : public RatingsTabTest {
protected:
    static std::vector<std::string> rowNames(const Page* popup) {
        std::vector<std::string> names;
        UIPDynamicScroller* rows = list(popup);
        for (int i = rows->getFirstIndex(); i <= rows->getLastIndex(); ++i)
            if (const UIElement* item = rows->findItem(i))
                names.emplace_back(item->getFirstChild()->getName().data());
        return names;
    }
    static std::string buttonImage(const Page* popup, int index) {
        const UIElement* icon = item(popup, index)->getFirstChild()->getChildByPath("Bkg.Expand.Icon");
        if (!icon)
            icon = item(popup, index)->getFirstChild()->getChildByPath("Frame.Expand.Icon");
        return imageNameOf(icon);
    }
};

TEST_F(LeaguesTabTest, FiftyLeaguesRunDownwardsTheCurrentFramedAndExpandingAddsPlaces) {
    std::string brackets = "[";
    for (int place = 1; place <= 4; ++place)
        brackets +=
            std::string(place > 1 ? "," : "") + R"({"place_since": )" + std::to_string(place) +
            R"(, "place_to": )" + std::to_string(place) +
            R"(, "rewards": {"reward_type": "resource", "resource_info": {"resource_type": "gold", "count": 5}}})";
    game_test::setConfigJson(rating_arena::api::RatingArenaSettings::kConfig, "rating_instances.44",
                             "season_rating_rewards", (brackets + "]").c_str());
    RatingArenaMainPopup* popup = openOn(Tab::Leagues);
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* rows = list(popup);
    ASSERT_NE(rows, nullptr);
    list(popup)->scrollToItem(0);
    run(2);
    EXPECT_EQ(rowNames(popup).front(), "50");
    // League 44 is the list's seventh row; league 12 the current one.
    ASSERT_NE(item(popup, 6), nullptr);
    EXPECT_EQ(buttonImage(popup, 6), "ratings_arena_btn_down");
    RatingArenaMainLeaguesTab::list()._onItemButton(44);
    run(2);
    const UIElement* places = item(popup, 6)->getChild("Places");
    ASSERT_NE(places, nullptr);
    EXPECT_FLOAT_EQ(places->getSize().y, 3 * 98.0f);
    EXPECT_NE(places->getChild("Place_4"), nullptr);
    EXPECT_FLOAT_EQ(item(popup, 6)->getSize().y, 100.0f + 3 * 98.0f);
    EXPECT_EQ(buttonImage(popup, 6), "ratings_arena_btn_up");

    // Reopened, the league left expanded is expanded again.
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_2")));
    run(60);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_1")));
    run(60);
    EXPECT_EQ(RatingArenaMainLeaguesTab::list().getExpanded(), 44u);
    list(popup)->scrollToItem(0);
    run(2);
    EXPECT_NE(item(popup, 6)->getChild("Places"), nullptr);

    RatingArenaMainLeaguesTab::list()._onItemButton(44);
    run(2);
    EXPECT_EQ(item(popup, 6)->getChild("Places"), nullptr);
    EXPECT_EQ(buttonImage(popup, 6), "ratings_arena_btn_down");

    // League 12 (one bracket) expands to nothing but turns its button.
    list(popup)->scrollToItem(38);
    run(2);
    ASSERT_NE(item(popup, 38), nullptr);
    EXPECT_NE(item(popup, 38)->getFirstChild()->getChild("Frame"), nullptr);
    RatingArenaMainLeaguesTab::list()._onItemButton(12);
    run(2);
    EXPECT_FLOAT_EQ(item(popup, 38)->getSize().y, 100.0f);
    EXPECT_EQ(buttonImage(popup, 38), "ratings_arena_btn_up");
    RatingArenaMainLeaguesTab::list()._onItemButton(12);
}

TEST_F(LeaguesTabTest, ExpandingOneOfTheFiveLowestLeaguesScrollsTheListOnByFifty) {
    RatingArenaMainPopup* popup = openOn(Tab::Leagues);
    ASSERT_NE(popup, nullptr);
    UIPDynamicScroller* rows = list(popup);
    ASSERT_NE(rows, nullptr);
    // Index 40 is league 10: the lowest leagues in view, room below them.
    const std::pair<uint32_t, float> cases[] = {{6, 0.0f}, {5, 50.0f}, {4, 50.0f}};
    for (const auto& [league, scrolled] : cases) {
        rows->scrollToItem(40);
        run(2);
        // A row in view after the first, which the scroll may take away.
        const int shown = rows->getFirstIndex() + 2;
        ASSERT_NE(item(popup, shown), nullptr);
        const float before = item(popup, shown)->getPos().y;
        RatingArenaMainLeaguesTab::list()._onItemButton(league);
        run(2);
        ASSERT_EQ(RatingArenaMainLeaguesTab::list().getExpanded(), league);
        ASSERT_NE(item(popup, shown), nullptr) << "league " << league;
        EXPECT_FLOAT_EQ(before - item(popup, shown)->getPos().y, scrolled) << "league " << league;
        RatingArenaMainLeaguesTab::list()._onItemButton(league);
        run(2);
    }
}

TEST_F(LeaguesTabTest, TheWarLeagueTenIsDrawnAndNamedAsThePlayersLeagueThirtyFive) {
    UIElement* icon = alliances::ui::lib::createLeagueIcon(10, glm::vec2(0.0f), 0.5f);
    EXPECT_EQ(imageNameOf(icon), "rating_arena_league_ascended");
    EXPECT_EQ(imageNameOf(icon->getFirstChild()), "rating_arena_league_1");
    UIElement::destroyElement(icon);
    UIElement* hint = alliances::ui::lib::leagueIconHintFactory(10)();
    ASSERT_NE(hint, nullptr);
    std::vector<std::string> texts;
    const std::function<void(const UIElement*)> collect = [&](const UIElement* elem) {
        if (const UIPText* prop = elem->findProp<UIPText>(); prop && !prop->getText().empty())
            texts.push_back(prop->getText());
        for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
            collect(child);
    };
    collect(hint);
    EXPECT_EQ(texts, (std::vector<std::string>{"Ascended"}));
    UIElement::destroyElement(hint);
}

TEST_F(LeaguesTabTest, WithoutAnAllianceTheWarLeaguesFrameNoRowAndShowTheLeaguesTwentyFiveUp) {
    game_test::installBundleConfig(rating_arena::api::AlliancesWarRatingLogic::kConfig, "alliance_war");
    RatingArenaMainPopup* popup = showMain(Page::Params(UniParam<1024u>(GlobalTab::AllianceWar)));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.Tabs.Tab_7")));
    run(60);
    ASSERT_EQ(popup->getTabType(), Tab::AllianceLeagues);
    EXPECT_EQ(rowNames(popup), (std::vector<std::string>{"2", "1"}));
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(item(popup, index)->getFirstChild()->getChild("Frame"), nullptr);
    // War league 2 is drawn as the player's league 27: heroic, division 4.
    const UIElement* icon = item(popup, 0)->getFirstChild()->getChild("Bkg")->getFirstChild();
    while (icon && imageNameOf(icon).rfind("rating_arena_league_", 0) != 0)
        icon = icon->getNext();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(imageNameOf(icon), "rating_arena_league_heroic");
    EXPECT_EQ(imageNameOf(icon->getFirstChild()), "rating_arena_league_4");
}

} // namespace
} // namespace rating_arena_ui_test
