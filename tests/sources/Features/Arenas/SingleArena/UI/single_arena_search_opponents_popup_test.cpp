// The search for a tournament's opponents: the drawn time and counter start
// against the config (defaults, a maximum below its minimum, a negative
// start), each step of the counter, the texts, cancel and back, the premium
// look and the hint, the sweep after a long step, and the end: the start
// request and the way back to the mode map, a tournament already running, a
// refused start, and a popup closed while its start request runs.
#include "sources/Features/Arenas/SingleArena/UI/SingleArenaSearchOpponentsPopup.h"
#include "tests/sources/Features/Arenas/SingleArena/UI/single_arena_search_popup_fixture.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "sources/Context/Protocol/Proto/player_profile.pb.h"
#include "sources/Profile/PlayerProfile.h"
#include "sources/Tools/UI/Effects/rays_effect.h"
#include "tests/support/base/check_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <cmath>

namespace single_arena_ui_test {
namespace {

using single_arena::ui::SingleArenaSearchOpponentsPopup;

constexpr float kStep = 1.0f / 60.0f;

class SearchPopupTest : public ArenaBattleTest {
protected:
    SingleArenaSearchOpponentsPopup* openSearch() {
        return showFor<SingleArenaSearchOpponentsPopup>(Page::Params(), 1);
    }
    // Frames while the search runs, at most `limit` seconds of them; the
    // counter's value at each frame it changed, with the frame's number.
    std::vector<std::pair<int, uint32_t>> searchFor(SingleArenaSearchOpponentsPopup* popup, float limit) {
        std::vector<std::pair<int, uint32_t>> changes;
        uint32_t shown = popup->getPlayersCount();
        for (int frame = 1; popup->isSearching() && frame <= int(limit / kStep); ++frame) {
            run(1);
            if (popup->getPlayersCount() != shown)
                changes.emplace_back(frame, shown = popup->getPlayersCount());
        }
        return changes;
    }
    static glm::vec4 colorOf(const UIElement* elem) {
        const UIPImage* image = elem ? elem->findProp<UIPImage>() : nullptr;
        return image && image->getSprite() ? image->getSprite()->getColor() : glm::vec4(-1.0f);
    }
    static glm::vec3 rgb(uint32_t argb) {
        return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f};
    }
};

TEST_F(SearchPopupTest, TheDrawnTimeAndStartFollowTheConfigWithinItsBounds) {
    const struct {
        const char* name;
        const char* config;
        int time;
        int start;
        uint32_t players;
    } cases[] = {
        {"nothing configured", "", 1, 0, 1},
        {"maximum below minimum",
         "<key>enemies_count</key><integer>4</integer><key>search_opponent</key><dict>"
         "<key>min_time</key><integer>6</integer><key>max_time</key><integer>2</integer></dict>",
         6, 0, 5},
        {"negative start",
         "<key>enemies_count</key><integer>4</integer><key>search_opponent</key><dict>"
         "<key>min_start_player</key><integer>-5</integer></dict>",
         1, 0, 5},
        {"start beyond the field",
         "<key>enemies_count</key><integer>1</integer><key>search_opponent</key><dict>"
         "<key>min_start_player</key><integer>7</integer></dict>",
         1, 2, 2},
        {"negative time", "<key>search_opponent</key><dict><key>min_time</key><integer>-3</integer></dict>",
         0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.config);
        SingleArenaSearchOpponentsPopup* popup = openSearch();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getSearchTime(), c.time);
        EXPECT_EQ(popup->getStartPlayers(), c.start);
        EXPECT_EQ(popup->getMaxPlayers(), c.players);
        EXPECT_LE(popup->getPlayersCount(), c.players);
        popup->closeImmediately();
        run(2);
    }
}

TEST_F(SearchPopupTest, WithTheDefaultsTheCounterFillsWithinTheSearchTime) {
    configure("");
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isSearching());
    EXPECT_EQ(textOf(find(popup, "Screen.Players")), "Players found: 0/1");
    const auto changes = searchFor(popup, 2.0f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(popup->isSearching());
    const float ended = float(changes[0].first + 1) * kStep;
    EXPECT_GE(ended, 0.7f);
    EXPECT_LE(ended, 1.0f + 2.0f * kStep);
    EXPECT_EQ(textOf(find(popup, "Screen.Players")), "Players found: 1/1");
    EXPECT_EQ(timesPlayed("Battle_Loading_Complete"), 1);
}

TEST_F(SearchPopupTest, FromThreeToTenInFourteenSecondsEachPlayerTakesAboutTwo) {
    configure("<key>enemies_count</key><integer>9</integer><key>search_opponent</key><dict>"
              "<key>min_time</key><integer>14</integer><key>max_time</key><integer>14</integer>"
              "<key>min_start_player</key><integer>3</integer><key>max_start_player</key><integer>3</"
              "integer></dict>");
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->getTimePerPlayer(), 2.0f);
    EXPECT_EQ(textOf(find(popup, "Screen.Players")), "Players found: 3/10");
    EXPECT_EQ(textOf(find(popup, "Screen.Time")), "Search time: 14s");
    const auto changes = searchFor(popup, 15.0f);
    ASSERT_EQ(changes.size(), 7u);
    int previous = 0;
    for (const auto& [frame, count] : changes) {
        SCOPED_TRACE(count);
        const float step = float(frame - previous) * kStep;
        EXPECT_GE(step, 1.4f - 2.0f * kStep);
        EXPECT_LE(step, 2.0f + 2.0f * kStep);
        previous = frame;
    }
    EXPECT_EQ(changes.back().second, 10u);
    EXPECT_FALSE(popup->isSearching());
}

TEST_F(SearchPopupTest, ACounterStartedFullCountsOnOnceAndEndsTheSearch) {
    configure("<key>enemies_count</key><integer>1</integer><key>search_opponent</key><dict>"
              "<key>min_time</key><integer>1</integer><key>min_start_player</key><integer>7</integer></dict>");
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(find(popup, "Screen.Players")), "Players found: 2/2");
    const auto changes = searchFor(popup, 2.0f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, 3u);
    EXPECT_EQ(textOf(find(popup, "Screen.Players")), "Players found: 3/2");
    EXPECT_FALSE(popup->isSearching());
}

TEST_F(SearchPopupTest, CancelDuringTheSearchClosesItOnceAndSendsNothing) {
    configure("<key>search_opponent</key><dict><key>min_time</key><integer>5</integer></dict>");
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    popup->onBackButtonPressed();
    run(2);
    EXPECT_TRUE(popup->isSearching()) << "the back button does nothing";
    UIElement* cancel = find(popup, "Screen.CancelBtn");
    ASSERT_TRUE(test_support::tapElement(cancel));
    run(1);
    EXPECT_FALSE(popup->isSearching());
    EXPECT_TRUE(popup->_isUIEffectRunning("HidePopup"));
    EXPECT_TRUE(popup->getPoints().empty()) << "the closing released the radar's points";
    test_support::tapElement(cancel);
    run(60);
    EXPECT_EQ(page_manager::getPopupsCount(), 0u);
    EXPECT_FALSE(requested(kStartPath));
    EXPECT_EQ(timesPlayed("Battle_Loading_Complete"), 0);
    EXPECT_TRUE(queued().empty());
}

TEST_F(SearchPopupTest, AFilledCounterStartsTheArenaAndReturnsToTheModeMapWithTheTournament) {
    configure("");
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    searchFor(popup, 2.0f);
    const GSProtocol::RequestHandle start = started(kStartPath);
    ASSERT_NE(start, GS_HANDLE_INVALID);
    ASSERT_TRUE(test_support::tapElement(find(popup, "Screen.CancelBtn")));
    run(2);
    EXPECT_EQ(topPopup(), popup) << "a full counter cannot be cancelled";

    proto_vantor::StartSingleArenaResponse response;
    response.mutable_single_arena()->set_is_active(true);
    response.mutable_single_arena()->set_arena_type(proto_vantor::COMMON_ARENA);
    response.mutable_single_arena()->set_arena_round(1);
    answer(start, response);
    run(2);
    EXPECT_EQ(queued(), std::vector<std::string>{"SingleArenaMainPopup"});
    EXPECT_EQ(pageAfterRefresh(), "ModeMapPage");
}

TEST_F(SearchPopupTest, ARunningTournamentLeavesForTheModeMapAlone) {
    configure("");
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    test_support::logs().expectLog(
        test_support::checkReport("!logic->getArenaTournament().isTournamentActive()"));
    arena().getArenaTournament().setState(
        single_arena::api::SingleArenaTournament::SingleArenaState::SelectEnemy);
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    searchFor(popup, 2.0f);
    EXPECT_FALSE(requested(kStartPath));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(pageAfterRefresh(), "ModeMapPage");
}

TEST_F(SearchPopupTest, ARefusedStartLeavesForTheModeMapAlone) {
    configure("");
    PlayerProfile::get().setResourceAmount({ResourceType::CommonSingleArenaTicket, 0});
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    test_support::logs().expectLog(
        test_support::checkReport("!\"Fail to \" \"canStartArena(type)\"\" !!!\""));
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    searchFor(popup, 2.0f);
    EXPECT_FALSE(popup->isSearching());
    EXPECT_FALSE(requested(kStartPath));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(pageAfterRefresh(), "ModeMapPage");
}

// The page change of a start closes every popup without their closing hook;
// the answer of the start then finds the popup gone.
TEST_F(SearchPopupTest, APopupClosedWhileItsStartRunsIgnoresTheAnswer) {
    configure("");
    ASSERT_NO_FATAL_FAILURE(fromArenaBattle());
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    searchFor(popup, 2.0f);
    const GSProtocol::RequestHandle start = started(kStartPath);
    ASSERT_NE(start, GS_HANDLE_INVALID);
    PopupPage::closeAllPopups();
    run(2);
    ASSERT_EQ(page_manager::getPopupsCount(), 0u);
    proto_vantor::StartSingleArenaResponse response;
    response.mutable_single_arena()->set_is_active(true);
    answer(start, response);
    run(2);
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(pageAfterRefresh(), "ModeMapPage");
}

TEST_F(SearchPopupTest, TheGoldArenaGlowsWithRaysAndOnlyANonBuyerSeesTheHint) {
    configure("<key>search_opponent</key><dict><key>min_time</key><integer>5</integer></dict>");
    for (const bool gold : {false, true}) {
        SCOPED_TRACE(gold);
        arena().setGoldArena(gold);
        SingleArenaSearchOpponentsPopup* popup = openSearch();
        ASSERT_NE(popup, nullptr);
        const UIElement* glow = find(popup, "Screen.FX.Glow");
        const UIElement* glow2 = find(popup, "Screen.FX.Glow2");
        ASSERT_NE(glow, nullptr);
        ASSERT_NE(glow2, nullptr);
        EXPECT_EQ(glow->getAlpha(), gold ? 0.5f : 0.0f);
        EXPECT_EQ(glow2->getAlpha(), gold ? 1.0f : 0.0f);
        if (gold) {
            EXPECT_EQ(glm::vec3(colorOf(glow)), rgb(0xFFE16A00u));
            EXPECT_EQ(glm::vec3(colorOf(glow2)), rgb(0xFFE0581Cu));
        }
        const auto& rays = rays_effect::testing::running();
        EXPECT_EQ(std::find(rays.begin(), rays.end(), popup->getName()) != rays.end(), gold);
        EXPECT_NE(withKey(find(popup, "Screen"), gold ? "IDS_ARENA_PREMIUM" : "IDS_ARENA_COMMON"), nullptr);
        EXPECT_NE(find(popup, "Screen.Hint"), nullptr);
        popup->closeImmediately();
        run(2);
    }
    proto_vantor::PlayerInfo buyer;
    buyer.set_is_buyer(true);
    PlayerProfile::get().getAccount().load(buyer);
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(find(popup, "Screen.Hint"), nullptr);
}

TEST_F(SearchPopupTest, ALongStepKeepsTheSweepWithinOneTurn) {
    configure("<key>search_opponent</key><dict><key>min_time</key><integer>50</integer></dict>");
    SingleArenaSearchOpponentsPopup* popup = openSearch();
    ASSERT_NE(popup, nullptr);
    const float before = popup->getWaveAngle();
    // One frame of ten seconds: 600 degrees at 60 a second.
    popup->update(10.0f);
    EXPECT_GE(popup->getWaveAngle(), 0.0f);
    EXPECT_LT(popup->getWaveAngle(), 360.0f);
    EXPECT_NEAR(popup->getWaveAngle(), std::fmod(before + 600.0f, 360.0f), 0.01f);
    const UIElement* wave = find(popup, "Screen.Radar.Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_NEAR(wave->findProp<UIPImage>()->getRotation(), popup->getWaveAngle() + 90.0f, 0.01f);
}

} // namespace
} // namespace single_arena_ui_test
