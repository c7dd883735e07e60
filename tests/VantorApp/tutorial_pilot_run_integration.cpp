// The tutorial pilot in a run of the game through the real host, shell and
// engine, and its record replayed by the game's own executable. On the
// typical base's settled mode map the tutorial's layer points a hand at the
// "Battle" button; the pilot taps it through the platform's touch screen at
// the start of the next frame, as the host delivers a scenario's touches,
// and the game-mode choice opens. `vantor --headless --touches` given the
// pilot's record opens it at the same frame: the two runs' last frames are
// the same picture.
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/Context/context.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/VantorApp/game_process.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tutorial_pilot_run {
namespace {

namespace lib = tutorial_logic::ui::lib;

// Long enough for the map to settle, the pilot to read the hand and the
// choice to open; a frame is saved every four seconds.
constexpr int kFrames = 24 * run_stages::kSecond;
constexpr int kSaveEvery = 4 * run_stages::kSecond;

enum class Stage { ToMap, Flying, Opened };

struct PilotRecord : run_stages::Progress<Stage> {
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
};
PilotRecord gRun;

void watchFrame(float dt) {
    if (gameAPI::context::getMode() != gameAPI::context::Mode::Owner)
        return;
    ++gRun.framesInStage;
    switch (gRun.stage) {
    case Stage::ToMap:
        if (BasePage* home = gRun.settledHome(); home && !run_screens::hudShowing("ModeMapPage")) {
            lib::init();
            lib::addHand(home->getRoot()->getChildByPath("Content.Battle"), 0, false, -1);
            gRun.moveTo(Stage::Flying);
        }
        break;
    case Stage::Flying:
        gRun.pilot->frame(dt);
        if (run_screens::topPopup() && run_screens::topPopup()->getName() == "ChooseGameModePopup") {
            lib::remove();
            gRun.moveTo(Stage::Opened);
        }
        break;
    case Stage::Opened:
        break;
    }
}

using Watch = game_run::FrameWatch<watchFrame>;

class TutorialPilotRun : public game_run::RootRun {
protected:
    void SetUp() override {
        RootRun::SetUp();
        options.frames = kFrames;
        options.screenshotEvery = kSaveEvery;
        gRun = {};
        gRun.pilot = std::make_unique<tutorial_pilot::Pilot>(pilot_run::hostRunOptions());
    }
    void TearDown() override {
        gRun = {};
        RootRun::TearDown();
    }

    static png_io::Image lastFrame(const std::string& folder) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        png_io::Image image;
        EXPECT_FALSE(files.empty()) << folder;
        if (!files.empty())
            EXPECT_TRUE(png_io::read(files.back(), image)) << files.back();
        return image;
    }
};

TEST_F(TutorialPilotRun, TheGameReplaysThePilotsRecordToTheSameFrame) {
    ASSERT_EQ(run(Watch::kHooks), 0);
    ASSERT_EQ(gRun.stage, Stage::Opened) << run_screens::screensShowing();
    const std::vector<tutorial_pilot::Touch>& touches = gRun.pilot->touches();
    ASSERT_EQ(touches.size(), 2u);
    const png_io::Image played = lastFrame(options.screenshotsDir);

    // A touch made during a frame reaches the game before the next one.
    const std::string record = dir + "/record.touches";
    std::ofstream(record) << gRun.pilot->scenario(1, tutorial_pilot::unitsPerViewPoint());
    test_support::FixtureServer replayServer;
    ASSERT_TRUE(replayServer.start());
    std::ofstream(dir + "/settings") << "server_host = 127.0.0.1:" << replayServer.port() << "/\n"
                                     << "signing_key = " << test_support::kTestSigningKey << "\n";
    std::filesystem::create_directories(dir + "/replayed");
    const game_run::Stopped replay = game_run::runGameUntil(
        "--settings " + dir + "/settings --ca " + replayServer.caFile() + " --home " + dir +
            "/replay_home --bundle " + test_support::sourceDir() + " --profile tablet-1x --touches " +
            record + " --screenshots " + dir + "/replayed --every " + std::to_string(kSaveEvery) +
            " --fixed-step 0.05 --frames " + std::to_string(kFrames),
        dir + "/out", [] { return false; });
    std::ifstream out(dir + "/out");
    const std::string output((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(replay.ended) << output;
    ASSERT_EQ(replay.status, 0) << output;

    const png_io::Image replayed = lastFrame(dir + "/replayed");
    ASSERT_EQ(replayed.width, played.width);
    ASSERT_EQ(replayed.height, played.height);
    size_t differing = 0;
    for (size_t i = 0; i < played.rgba.size(); ++i)
        if (std::abs(int(played.rgba[i]) - int(replayed.rgba[i])) > 8)
            ++differing;
    EXPECT_LT(differing, played.rgba.size() / 1000) << "of " << played.rgba.size() << " channels";
}

} // namespace
} // namespace tutorial_pilot_run
