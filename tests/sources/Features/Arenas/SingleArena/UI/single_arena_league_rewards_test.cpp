// A league's rewards: its season rewards, and for places 1 to 3 only the
// arena currency and league points of the common arena, whatever arena the
// player plays; the popup opens only with the league as an unsigned number.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaLeagueRewards.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_ui_fixture.h"

#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaLeagueRewards;
using Cards = std::vector<std::pair<ResourceType, uint64_t>>;

class LeagueRewardsTest : public SingleArenaUITest {
protected:
    SingleArenaLeagueRewards* openLeague(uint32_t league) {
        return open<SingleArenaLeagueRewards>(Page::Params(UniParam<1024u>(league)));
    }
    static const UIElement* content(const Page* popup) { return find(popup, "Skin.Paper.Content"); }
};

TEST_F(LeagueRewardsTest, PlacesShowTheCommonArenasCurrencyAndLeaguePointsOnly) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    // The gold arena would pay three times the currency.
    arena().setGoldArena(true);
    SingleArenaLeagueRewards* popup = openLeague(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(cardsIn(find(popup, "Skin.Paper.Content.Reward")),
              (Cards{{ResourceType::Gold, 10}, {ResourceType::Money, 50}}));
    // Place 1 leaves out its money; place 2 pays money only, so its box is
    // empty under its caption; place 3 pays league points only.
    const Cards places[] = {
        {{ResourceType::SingleArenaCurrency, 30}, {ResourceType::SingleArenaLeaguePoint, 15}},
        {},
        {{ResourceType::SingleArenaLeaguePoint, 5}}};
    const uint32_t captionColors[] = {0xFF815A15u, 0xFF2E5965u, 0xFF6B3200u};
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE(place);
        const std::string box = "Skin.Paper.Content." + std::to_string(place);
        EXPECT_EQ(cardsIn(find(popup, box + ".Reward")), places[place - 1]);
        const UIElement* caption = find(popup, box + ".Title.Text");
        EXPECT_EQ(keyOf(caption), "IDS_ARENA_LEAGUE_REWARD_PLACE");
        EXPECT_NE(textOf(caption).find(std::to_string(place)), std::string::npos) << textOf(caption);
        EXPECT_EQ(caption->findProp<UIPText>()->getColor(), captionColors[place - 1]);
    }
}

TEST_F(LeagueRewardsTest, ALeagueWithoutSeasonRewardsShowsTheCaptionOverAnEmptyRow) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    SingleArenaLeagueRewards* popup = openLeague(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(withKey(content(popup), "IDS_ARENA_LEAGUE_REWARD_SEASON_REWARD"), nullptr);
    const UIElement* row = find(popup, "Skin.Paper.Content.Reward");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(cardsIn(row).empty());
    EXPECT_EQ(cardsIn(find(popup, "Skin.Paper.Content.1.Reward")),
              (Cards{{ResourceType::SingleArenaCurrency, 60}, {ResourceType::SingleArenaLeaguePoint, 15}}));
}

TEST_F(LeagueRewardsTest, OnlyAnUnsignedLeagueOpensThePopup) {
    ASSERT_NO_FATAL_FAILURE(enter(ArenaState{}));
    // A signed league is refused by the registration, no parameter by the
    // popup itself; the base reports each failed creation.
    test_support::logs().expectLog(test_support::checkReport("acceptsParam(params)"));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    test_support::logs().expectLog(test_support::checkReport("!\"Popup creating failed!\""));
    EXPECT_EQ(open<SingleArenaLeagueRewards>(Page::Params(UniParam<1024u>(int32_t(1)))), nullptr);
    EXPECT_EQ(open<SingleArenaLeagueRewards>(), nullptr);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
}

} // namespace
} // namespace single_arena_ui_test
