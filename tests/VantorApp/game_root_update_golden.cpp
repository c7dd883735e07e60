// The game as `vantor` runs it, whose fixture answers the owner enter with
// error code 505: the game needs an update, and the update dialog is shown over the
// cleared screen. The frame saved a second after the dialog opened, when its
// opening effect is over, is compared with the committed golden.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/CommonUI/YesNoDialog.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/engine/golden.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace game_root_update {

// Frames after the dialog opened: one second at the run's 0.05 s step.
constexpr int kFramesShown = 20;
int gFramesShown = 0;

void watchFrame(float) {
    if (!page_manager::findPopup(YesNoDialog::getPageName()))
        return;
    if (++gFramesShown == kFramesShown)
        std::raise(SIGTERM);
}

constexpr VantorViewController::GameHooks kGameHooks = game_run::FrameWatch<watchFrame>::kHooks;

using GameRootUpdate = game_run::RootRun;

TEST_F(GameRootUpdate, AnEnterAnsweredWith505ShowsTheUpdateDialog) {
    gFramesShown = 0;
    test_support::logs().expectLog("GameCenter login failed with error");
    // The server's answer: this build is too old; the message is where to update.
    ASSERT_TRUE(
        server.script({{"path", "owner/enter"},
                       {"status", false},
                       {"error", {{"code", 505}, {"title", "Error"}, {"msg", "https://update.example/"}}},
                       {"count", 1}}));
    options.screenshotEvery = 1;
    EXPECT_EQ(run(kGameHooks), 0);
    ASSERT_EQ(gFramesShown, kFramesShown) << "the update dialog opened";

    const std::vector<std::string> files = savedFrames();
    ASSERT_FALSE(files.empty());
    png_io::Image frame;
    ASSERT_TRUE(png_io::read(files.back(), frame));
    test_support::expectMatchesGolden(frame, "vantor", "update_dialog", 2);
}

} // namespace game_root_update
