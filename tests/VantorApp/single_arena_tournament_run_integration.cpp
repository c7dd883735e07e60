// The single arena's running tournament as `vantor` shows it, through the
// real host and game root, against the loopback fixture server with the
// round 2 of "sa_round2_run" under the bundle's arena config and,
// in the run's home, the player's save of that round as it began ten seconds
// ago (tests/fixtures/single_arena/make_saves.py, for the account the server
// gives this run's device): on the mode map the player opens the mode
// chooser, its arena card opens the tournament's pyramid and a tap on an
// enemy the choice of that enemy. Every fifth frame is saved as a PNG.
#include "TolmarEngine/native/app.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/CommonUI/PopupPage.h"
#include "sources/Context/context.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/touches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace single_arena_tournament_run {

using run_stages::tapPath;
using run_stages::kSecond;

constexpr int64_t kNow = 1700000000;

enum class Stage { ToModeMap, ToChooser, ToPyramid, ToChoice, Done };

struct RunRecord : run_stages::Progress<Stage> {
    std::string documents;
    bool saved = false;
    bool tappedCard = false;
    bool tappedEnemy = false;
    std::string lastScreen;
};
RunRecord gRun;

BasePage* settledPopup(const char* name) {
    BasePage* top = run_screens::topPopup();
    return top && top->getName() == name && gRun.framesInStage > kSecond ? top : nullptr;
}

// The save of round 2 under the account the fixture server makes of this
// device's id ("fixture-" and the id's MD5, cut to 16 digits), written
// before the game reads its save.
void writeSave() {
    const std::string device = app::getInitParams().deviceId;
    const std::string account =
        "fixture-" + oracle::run("printf %s '" + device + "' | md5sum").out.substr(0, 16);
    const oracle::TempDir made;
    const oracle::Result wrote = oracle::run(oracle::python() + " '" + test_support::sourceDir() +
                                             "/tests/fixtures/single_arena/make_saves.py' '" + made.path() +
                                             "' '" + account + "' 2>&1");
    std::filesystem::create_directories(gRun.documents);
    gRun.saved =
        wrote.status == 0 && std::filesystem::copy_file(made.file("running.s"), gRun.documents + "/s",
                                                        std::filesystem::copy_options::overwrite_existing);
}

void watchFrame(float) {
    if (!run_stages::pastModeMap(gRun, Stage::ToModeMap, Stage::ToChooser))
        return;
    switch (gRun.stage) {
    case Stage::ToChooser:
        if (BasePage* chooser = settledPopup("ChooseGameModePopup")) {
            gRun.tappedCard = tapPath(chooser->getRoot(), "Screen.Scroller._container.27.Button");
            gRun.moveTo(Stage::ToPyramid);
        }
        break;
    case Stage::ToPyramid:
        // Past the tournament's start banner.
        if (BasePage* pyramid = settledPopup("SingleArenaMainPopup");
            pyramid && gRun.framesInStage > 4 * kSecond) {
            gRun.tappedEnemy = tapPath(pyramid->getRoot(), "Content.Items.Item_0");
            gRun.moveTo(Stage::ToChoice);
        }
        break;
    case Stage::ToChoice:
        if (settledPopup("SingleArenaChooseOpponentPopup")) {
            gRun.finish(Stage::Done);
        }
        break;
    case Stage::ToModeMap:
    case Stage::Done:
        break;
    }
}

void init() {
    writeSave();
    root::init();
    vary::addHandler(watchFrame, 0);
}

void shutdown() {
    vary::removeHandler(watchFrame);
    root::shutdown();
}

constexpr VantorViewController::GameHooks kGameHooks{init, shutdown};

using SingleArenaTournamentRun = game_run::RootRun;

TEST_F(SingleArenaTournamentRun, TheModeChooserOpensThePyramidAndATapOnAnEnemyItsChoice) {
    gRun = RunRecord();
    gRun.documents = options.homeDir + "/Documents";
    ASSERT_TRUE(enterOwner("sa_round2_run.textproto", kNow));
    EXPECT_EQ(run(kGameHooks), 0);
    EXPECT_TRUE(gRun.saved);
    ASSERT_EQ(gRun.stage, Stage::Done)
        << "stopped at stage " << int(gRun.stage) << ", the card tapped: " << gRun.tappedCard
        << ", the enemy tapped: " << gRun.tappedEnemy << ", on screen: " << gRun.lastScreen;
    EXPECT_FALSE(savedFrames().empty());
}

} // namespace single_arena_tournament_run
