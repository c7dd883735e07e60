// Building on a free place as `vantor` does it, through the real host and game
// root against the loopback fixture server with a base that has free places
// and free builders: the run lands on the mode map, taps the base, taps the
// map's build marker, the buildings shop opens, its airport card's buy button
// is tapped, the shop closes on the new building, and the construction the
// server received is read back with protoc.
#include "tests/VantorApp/build_walk.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace war_base_build_run {

using build_walk::airports;
using build_walk::BuildWalk;
using build_walk::kSecond;

// The free place of enter_base_free_place's first cluster.
constexpr uint32_t kFreePlace = 4;

enum class Stage { Walking, ToBuilt, Sending, Done };

struct RunRecord : run_stages::Progress<Stage> {
    BuildWalk walk;
    size_t airportsAfter = 0;
    uint32_t newPlace = 0;
};
RunRecord gRun;
const test_support::FixtureServer* gServer = nullptr;

bool serverGotActions() {
    for (const auto& record : gServer->records("protocol"))
        if (record["path"] == "/proto_gs_api/owner/apply_actions")
            return true;
    return false;
}

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    switch (gRun.stage) {
    case Stage::Walking:
        gRun.walk.frame([] {});
        if (gRun.walk.stage() == BuildWalk::Stage::Bought)
            gRun.moveTo(Stage::ToBuilt);
        else if (gRun.walk.stage() == BuildWalk::Stage::NoMarker) {
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::ToBuilt:
        if (!run_screens::topPopup() && airports().size() > gRun.walk.airportsBefore()) {
            gRun.airportsAfter = airports().size();
            gRun.newPlace = airports().back()->getPlace();
            gRun.moveTo(Stage::Sending);
        }
        break;
    case Stage::Sending:
        // The batch goes out on the game's own schedule; a second of frames
        // between looks.
        if (gRun.framesInStage % kSecond == 0 && serverGotActions()) {
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

using WarBaseBuildRun = game_run::RootRun;

TEST_F(WarBaseBuildRun, TheBuildMarkerOpensTheShopAndTheServerReceivesTheConstruction) {
    gRun = RunRecord();
    gServer = &server;
    options.screenshotEvery = kSecond / 2;
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario(build_walk::kOwnerFile));
    ASSERT_TRUE(server.setServerTime(build_walk::kT0));
    EXPECT_EQ(run(kGameHooks), 0);
    gServer = nullptr;

    const BuildWalk& walk = gRun.walk;
    ASSERT_TRUE(walk.markerShown()) << "no build marker; on screen: " << walk.lastScreen();
    ASSERT_TRUE(walk.tappedBuy()) << "the shop showed no airport buy button; on screen: "
                                  << walk.lastScreen();
    ASSERT_EQ(gRun.stage, Stage::Done) << "stopped at stage " << int(gRun.stage) << " (walk "
                                       << int(walk.stage()) << "); on screen: " << walk.lastScreen();
    EXPECT_EQ(gRun.airportsAfter, walk.airportsBefore() + 1);
    EXPECT_EQ(gRun.newPlace, kFreePlace);

    std::vector<std::string> builds;
    for (const std::string& text : kru_page_run::recordedActions(server))
        if (text.find("add_building") != std::string::npos)
            builds.push_back(text);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_NE(builds[0].find("building_type: AIRPORT"), std::string::npos) << builds[0];
    EXPECT_NE(builds[0].find("place: " + std::to_string(kFreePlace)), std::string::npos) << builds[0];
    EXPECT_EQ(builds[0].find("add_building_instant"), std::string::npos) << builds[0];
}

} // namespace war_base_build_run
