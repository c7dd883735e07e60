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
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <string>

namespace single_arena_run {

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
    if (!run_stages::pastModeMap(gRun, Stage::ToModeMap, Stage::ToChooser))
        return;
    switch (gRun.stage) {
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
            gRun.finish(Stage::Done);
        }
        break;
    case Stage::ToModeMap:
    case Stage::Done:
        break;
    }
}

using SingleArenaRun = game_run::WatchedRun<watchFrame, gRun>;

TEST_F(SingleArenaRun, TheModeChooserLeadsToTheLeaguesStripAndItsButtonToTheArenaChoice) {
    ASSERT_TRUE(enterOwner("sa_idle.textproto", kNow));
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", the card tapped: " << gRun.tappedCard
        << ", the button tapped: " << gRun.tappedButton << ", on screen: " << gRun.lastScreen;
    EXPECT_TRUE(gRun.tappedCard);
    EXPECT_TRUE(gRun.tappedButton);

    expectLastFramePng();
}

} // namespace single_arena_run
