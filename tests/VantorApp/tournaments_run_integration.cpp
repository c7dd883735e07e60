// A headless run of the game root against the loopback fixture server with
// both tournaments running for the owner: the beginners' rating is fetched
// after the owner enter, and the mode map's intelligence banner then shows
// the player's place.
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
#include "sources/Context/Protocol/Proto/beginner_tournament.pb.h"
#include "sources/Context/context.h"
#include "sources/Features/TournamentsLogic/Api/BeginnersTournamentsLogic.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/units_run_configs.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace tournaments_run {

// One second of frames at the run's 0.05 s step.
constexpr int kSecond = 20;
constexpr const char* kRatingPath = "/proto_gs_api/beginner_tournament/get_rating";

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

class TournamentsRun : public game_run::RootRun {};

TEST_F(TournamentsRun, TheRatingFollowsTheEnterAndTheIntelligenceBannerShowsThePlace) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    test_support::logs().expectLog("!\"Invalid battle scale!\"");
    // What the bundle's placeholder configs leave out of the battle pass.
    test_support::logs().expectLog("BattlePass.cpp");
    ASSERT_TRUE(server.scenario("tournaments_running.textproto"));
    ASSERT_TRUE(server.setServerTime(1767830400));
    ASSERT_TRUE(
        server.enterConfigs({{"beginner_tournament",
                              test_support::encodeBase64(units_run::fixtureConfig("beginner_tournament"))}}));
    proto_vantor::beginner_tournament::GetRatingResponse rating;
    for (uint32_t place = 1; place <= 40; ++place) {
        auto* player = rating.add_players();
        player->mutable_profile()->set_account_id(place == 3 ? "acc-7f3a9c" : "acc-" + std::to_string(place));
        player->set_place(place);
        player->set_points(4000 - 90 * place);
    }
    rating.mutable_player()->set_place(3);
    rating.mutable_player()->set_points(3730);
    ASSERT_TRUE(server.script(
        {{"path", kRatingPath}, {"result_b64", test_support::encodeBase64(rating.SerializeAsString())}}));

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

} // namespace tournaments_run
