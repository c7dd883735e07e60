// The single arena's way in as `vantor` shows it, through the real host and
// game root, against the loopback fixture server with the idle arena of
// "sa_idle": on the mode map the player opens the mode chooser (as the HUD's
// battle button does), taps the arena's card and lands on the leagues strip,
// whose current league's button opens the choice of the common or gold
// arena. Every fifth frame is saved as a PNG.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace single_arena_run {

using run_screens::currentPageNamed;
using run_stages::kSecond;
using run_stages::tapPath;

constexpr int64_t kNow = 1700000000;

enum class Stage { ToModeMap, ToChooser, ToLeagues, ToMultiplier, Done };

struct RunRecord : run_stages::Progress<Stage> {
    bool tappedCard = false;
    bool tappedButton = false;
    std::string lastScreen;
};
RunRecord gRun;

void watchFrame(float) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    gRun.lastScreen = run_screens::screensShowing();
    switch (gRun.stage) {
    case Stage::ToModeMap:
        if (currentPageNamed("ModeMapPage") && gRun.framesInStage > kSecond) {
            PopupPage::show("ChooseGameModePopup", nullptr);
            gRun.moveTo(Stage::ToChooser);
        }
        break;
    case Stage::ToChooser:
        if (BasePage* chooser = gRun.settledPopup("ChooseGameModePopup")) {
            gRun.tappedCard = tapPath(chooser->getRoot(), "Screen.Scroller._container.27.Button");

            gRun.moveTo(Stage::ToLeagues);
        }
        break;
    case Stage::ToLeagues:
        if (BasePage* leagues = gRun.settledPopup("SingleArenaLeaguesPopup")) {
            gRun.tappedButton = tapPath(leagues->getRoot(), "Screen.Scroller._container.3.Btn");
            gRun.moveTo(Stage::ToMultiplier);
        }
        break;
    case Stage::ToMultiplier:
        if (gRun.settledPopup("SingleArenaSelectMultiplierPopup")) {
            gRun.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

constexpr const VantorViewController::GameHooks& kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

using SingleArenaRun = game_run::RootRun;

TEST_F(SingleArenaRun, TheModeChooserLeadsToTheLeaguesStripAndItsButtonToTheArenaChoice) {
    gRun = RunRecord();
    test_support::logs().expectLog("GameCenter login failed with error");
    ASSERT_TRUE(server.scenario("sa_idle.textproto"));
    ASSERT_TRUE(server.setServerTime(kNow));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", the card tapped: " << gRun.tappedCard
        << ", the button tapped: " << gRun.tappedButton << ", on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.tappedCard);
    EXPECT_TRUE(gRun.tappedButton);

    expectLastFramePng();
}

} // namespace single_arena_run
