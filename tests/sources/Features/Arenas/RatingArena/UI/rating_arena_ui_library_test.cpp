// The rating arena's UI library: league names and icons by group and
// division, difficulty keys, the number widgets' signs and colours, and the
// leagues list's opening position.
#include "sources/Features/Arenas/RatingArena/UI/rating_arena_ui_library.h"
#include "tests/sources/Features/Arenas/RatingArena/UI/rating_arena_ui_fixture.h"

namespace rating_arena_ui_test {
namespace {

namespace lib = rating_arena::ui::lib;

TEST_F(RatingArenaUITest, LeaguesCountDownFiveDivisionsPerGroupAndFallBackPastFifty) {
    const struct {
        uint32_t league;
        const char* group;
        const char* division;
        const char* name;
    } cases[] = {
        {1, "rating_arena_league_crude", "rating_arena_league_5", "Crude"},
        {5, "rating_arena_league_crude", "rating_arena_league_1", "Crude"},
        {6, "rating_arena_league_common", "rating_arena_league_5", "Common"},
        {50, "rating_arena_league_diamond", "rating_arena_league_1", "Diamond"},
        {51, "rating_arena_league_crude", "rating_arena_league_5", "Crude"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(lib::getLeagueIconName(c.league), c.group) << c.league;
        EXPECT_STREQ(lib::getLeagueDivisionIconName(c.league), c.division) << c.league;
        EXPECT_EQ(lib::getLeagueName(c.league), c.name) << c.league;
        UIElement* icon = lib::createLeagueIcon(c.league, {3.0f, 4.0f}, 0.5f);
        ASSERT_NE(icon->getFirstChild(), nullptr);
        EXPECT_EQ(icon->getFirstChild()->getZOrder(), 1) << c.league;
        UIElement::destroyElement(icon);
    }
    // Two names in one text stay apart.
    EXPECT_EQ(lib::getLeagueName(1) + "/" + lib::getLeagueName(6),
              "Crude/Common");

    const std::string report = test_support::checkReport("leagueIndex > 0");
    test_support::logs().expectLog(report);
    EXPECT_STREQ(lib::getLeagueIconName(0), "rating_arena_league_crude");
    EXPECT_STREQ(lib::getLeagueDivisionIconName(0), "rating_arena_league_5");
    EXPECT_EQ(test_support::logs().count(report), 2u);
}

TEST_F(RatingArenaUITest, DifficultyNamesAreUpperCaseKeysAndAnInvalidOneLeavesTheBarePrefix) {
    EXPECT_EQ(lib::getDifficultyName(rating_arena::api::PlayerDifficulty::Easy),
              "Easy");
    EXPECT_EQ(lib::getDifficultyName(rating_arena::api::PlayerDifficulty::Impossible),
              "Impossible");
    test_support::logs().expectLog("enum value");
    EXPECT_EQ(lib::getDifficultyName(rating_arena::api::PlayerDifficulty::Num),
              "IDS_RATING_ARENA_DEFFICULTIES_");
}

TEST_F(RatingArenaUITest, NumberWidgetsSignShortenAndColourTheirAmount) {
    const struct {
        int64_t amount;
        int sign;
        const char* text;
        uint32_t color;
    } cases[] = {
        {1500, lib::Minus, "-1.50K", 0xF33734u},
        {1500, lib::NoSign, "1.50K", 0xFFFFFFFFu},
        {999, lib::Plus, "+999", 0x08F81Fu},
        {999, lib::NoSign, "999", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        UIElement* elem = lib::createIconValue("icon_gold", c.amount, {1.0f, 2.0f}, c.sign, 0.4f);
        const UIElement* label = elem->getChild("Text");
        EXPECT_EQ(text(label), c.text) << c.amount << " " << c.sign;
        EXPECT_EQ(textColor(label), c.color) << c.amount << " " << c.sign;
        EXPECT_EQ(label->getPos(), glm::vec2(0.0f, 27.0f));
        UIElement::destroyElement(elem);
    }
}

TEST_F(RatingArenaUITest, TheLeaguesListOpensAtTheCurrentLeagueWithinTheList) {
    const struct {
        uint32_t league;
        uint32_t count;
        float view;
        uint32_t first;
        glm::vec2 offset;
    } cases[] = {
        {3, 50, 450.0f, 50, {50.0f, 50.0f}},    // among the last rows: laid out from the end
        {20, 50, 450.0f, 30, {-30.0f, -30.0f}}, // in the middle
        {50, 50, 450.0f, 0, {0.0f, 0.0f}},      // the top league
        {3, 4, 450.0f, 1, {0.0f, 0.0f}},        // the whole list fits
        {60, 50, 450.0f, 0, {0.0f, 0.0f}},      // past a shrunk list: its top
        {0, 50, 450.0f, 50, {50.0f, 50.0f}},    // no league yet: the first
    };
    for (const auto& c : cases) {
        uint32_t first = 999;
        glm::vec2 offset{7.0f, 7.0f};
        lib::getLeaguesScrollStart(c.league, c.count, first, offset, c.view);
        EXPECT_EQ(first, c.first) << c.league;
        EXPECT_EQ(offset, c.offset) << c.league;
    }
    EXPECT_EQ(lib::getLeagueItemHeight(), 100.0f);
}

} // namespace
} // namespace rating_arena_ui_test
