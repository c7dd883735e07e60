// A headless run of the game root against the loopback fixture server with
// both tournaments running for the owner: the beginners' rating is fetched
// after the owner enter, and the mode map's intelligence banner then shows
// the player's place; a tap on the intelligence opens the beginners
// tournament, which asks for its tournament and then its rating.
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace tournaments_run {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;
constexpr const char* kRatingPath = "/proto_gs_api/beginner_tournament/get_rating";
constexpr const char* kTournamentPath = "/proto_gs_api/beginner_tournament/get_tournament";

struct RunRecord {
    int framesOnMap = -1;
    bool ratingLoaded = false;
    std::string placeText;
    std::string lastPage;
};
RunRecord gRun;

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    BasePage* map = run_screens::currentPageNamed("ModeMapPage");
    if (!map)
        return;
    gRun.lastPage = map->getName().c_str();
    const auto* tournament = tournaments_logic::api::BeginnersTournamentsLogic::get();
    gRun.ratingLoaded = tournament && tournament->getPlayers().size() == 40;
    if (++gRun.framesOnMap < kSecond || !gRun.ratingLoaded)
        return;
    UIElement* text = UIElement::getScreen()->getChildByPath("MapViewRoot.Building_4.Root.Banner.BG.TopText");
    if (text)
        gRun.placeText = text->getProp<UIPText>()->getText();
    std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

class TournamentsRun : public game_run::RootRun {
protected:
    // The owner's tournament as get_tournament answers it, and a rating of 40
    // with the player 3rd, scripted `ratings` times.
    void scriptAnswers(int ratings) {
        proto_vantor::beginner_tournament::GetRatingResponse rating;
        for (uint32_t place = 1; place <= 40; ++place) {
            auto* player = rating.add_players();
            player->mutable_profile()->set_account_id(place == 3 ? "acc-7f3a9c"
                                                                 : "acc-" + std::to_string(place));
            player->mutable_profile()->set_name("Player " + std::to_string(place));
            player->set_place(place);
            player->set_points(4000 - 90 * place);
        }
        rating.mutable_player()->mutable_profile()->set_account_id("acc-7f3a9c");
        rating.mutable_player()->set_place(3);
        rating.mutable_player()->set_points(3730);
        for (int i = 0; i < ratings; ++i)
            ASSERT_TRUE(
                server.script({{"path", kRatingPath},
                               {"result_b64", test_support::encodeBase64(rating.SerializeAsString())}}));
        proto_vantor::beginner_tournament::Tournament tournament;
        tournament.set_stage(proto_vantor::beginner_tournament::IN_PROGRESS);
        tournament.set_number(proto_vantor::beginner_tournament::OFFICERS);
        tournament.set_ends_at(1767916800);
        tournament.set_chain_starts_at(1767657600);
        *tournament.mutable_player() = rating.player();
        ASSERT_TRUE(
            server.script({{"path", kTournamentPath},
                           {"result_b64", test_support::encodeBase64(tournament.SerializeAsString())}}));
    }
    void expectQuietLogs() {
        test_support::logs().expectLog("GameCenter login failed with error");
        test_support::logs().expectLog("!\"Invalid battle scale!\"");
    }
    void startScenario() {
        ASSERT_TRUE(server.scenario("tournaments_running.textproto"));
        ASSERT_TRUE(server.setServerTime(1767830400));
    }
};

TEST_F(TournamentsRun, TheRatingFollowsTheEnterAndTheIntelligenceBannerShowsThePlace) {
    gRun = RunRecord();
    expectQuietLogs();
    ASSERT_NO_FATAL_FAILURE(startScenario());
    ASSERT_NO_FATAL_FAILURE(scriptAnswers(1));

    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_TRUE(gRun.ratingLoaded) << "no rating on the mode map; last: " << gRun.lastPage;
    std::vector<std::string> paths;
    for (const auto& record : server.records("protocol"))
        paths.push_back(record["path"].get<std::string>());
    const auto enter = std::find(paths.begin(), paths.end(), "/proto_gs_api/owner/enter");
    ASSERT_NE(enter, paths.end());
    EXPECT_NE(std::find(enter, paths.end(), kRatingPath), paths.end()) << "get_rating after the enter";
    EXPECT_EQ(gRun.placeText, "Your place: 3");
}

struct PopupRunRecord {
    int framesOnMap = -1;
    bool tapped = false;
    int framesWithRating = -1;
    size_t ownBadges = 0;
    std::string popup;
};
PopupRunRecord gPopupRun;

size_t countImages(const UIElement* elem, const char* material) {
    size_t count = 0;
    const UIPImage* image = elem->findProp<UIPImage>();
    if (image && image->getMaterial() && image->getMaterial()->getName() == material)
        ++count;
    for (const UIElement* child = elem->getFirstChild(); child; child = child->getNext())
        count += countImages(child, material);
    return count;
}

void watchPopupFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    if (!gPopupRun.tapped) {
        const auto* tournament = tournaments_logic::api::BeginnersTournamentsLogic::get();
        if (!run_screens::currentPageNamed("ModeMapPage") || !tournament ||
            tournament->getPlayers().size() != 40 || ++gPopupRun.framesOnMap < kSecond)
            return;
        UIElement* button = UIElement::getScreen()->getChildByPath("MapViewRoot.Building_4.Button");
        if (!button)
            return;
        test_support::tapOnScreen(button);
        gPopupRun.tapped = true;
        return;
    }
    BasePage* popup = run_screens::topPopup();
    gPopupRun.popup = popup ? popup->getName().c_str() : "";
    UIElement* paper = popup ? popup->getRoot()->getChildByPath("Screen.Skin.Paper") : nullptr;
    if (!paper || !paper->getChildByPath("PointsBar"))
        return;
    // A second for the show effect and the rows, then the frame is saved.
    if (++gPopupRun.framesWithRating < kSecond)
        return;
    gPopupRun.ownBadges = countImages(paper, "player_badge");
    std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kPopupHooks = game_run::FrameWatch<watchPopupFrame>::kHooks;

TEST_F(TournamentsRun, TheIntelligenceOpensTheBeginnersTournamentWhichAsksForItThenItsRating) {
    gPopupRun = PopupRunRecord();
    expectQuietLogs();
    ASSERT_NO_FATAL_FAILURE(startScenario());
    ASSERT_NO_FATAL_FAILURE(scriptAnswers(2));

    EXPECT_EQ(run(kPopupHooks), 0);
    ASSERT_TRUE(gPopupRun.tapped) << "never tapped the intelligence; on screen: "
                                  << run_screens::screensShowing();
    EXPECT_EQ(gPopupRun.popup, "BeginnersTournamentPopup");
    EXPECT_EQ(gPopupRun.ownBadges, 1u) << "the own row among the rows in view";
    std::vector<std::string> paths;
    for (const auto& record : server.records("protocol"))
        paths.push_back(record["path"].get<std::string>());
    const auto asked = std::find(paths.begin(), paths.end(), kTournamentPath);
    ASSERT_NE(asked, paths.end());
    EXPECT_NE(std::find(asked, paths.end(), kRatingPath), paths.end()) << "get_rating after get_tournament";

    expectLastFramePng();
}

} // namespace tournaments_run
