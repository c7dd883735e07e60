// The whole start-up in-process against the loopback fixture server: the
// host launches the game's delegate, consent settles with the stand-ins'
// defaults, the centres and the engine start, the account is generated, the
// configs are checked and the initial loading completes (event 5). The crash
// log holds the engine's launch steps; a frame after 1.5 s shows the loading
// label where the profile's layout puts it.
#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "platform/kit/clock.h"
#include "platform/metal/png_image.h"
#include "platform/sdk/sdk.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace start_up_run {

struct RunRecord {
    bool initialLoadingComplete = false;
    double completedAt = 0;
    std::vector<std::string> launchStepsAtEngineInit;
};
RunRecord gStartUp;

constexpr double kRunFor = 2.0; // seconds of the host's clock after the loading completed

void onInitialLoadingComplete(unsigned short, void*) {
    gStartUp.initialLoadingComplete = true;
    gStartUp.completedAt = kit::absoluteTime();
}

// Ends the run as Ctrl-C would, once the loading completed and time passed.
void watchFrame(float) {
    if (gStartUp.initialLoadingComplete && kit::absoluteTime() - gStartUp.completedAt >= kRunFor)
        std::raise(SIGTERM);
}

void onEngineInit() {
    event::regHandler(event::Id::InitialLoadingComplete, onInitialLoadingComplete, true);
    vary::addHandler(watchFrame, 0);
}

void onEngineShutdown() {
    event::unregHandler(event::Id::InitialLoadingComplete, onInitialLoadingComplete);
    vary::removeHandler(watchFrame);
}

constexpr VantorViewController::GameHooks kGameHooks{onEngineInit, onEngineShutdown};

class StartUpRun : public game_run::RootRun {
protected:
    const char* profile() const override { return "phone"; }
    int limitSeconds() const override { return 30; }
    void completeSettings(root::Settings& settings) override {
        settings.conversionId = "conversion-id-1";
        settings.conversionLabel = "conversion-label-1";
    }
    void SetUp() override {
        gStartUp = RunRecord();
        RootRun::SetUp();
    }

    std::vector<std::string> pathsAsked() const {
        std::vector<std::string> paths;
        for (const auto& record : server.records("protocol"))
            paths.push_back(record["path"].get<std::string>());
        return paths;
    }
};

TEST_F(StartUpRun, FromLaunchThroughConsentTheCentresAndTheEngineToTheEndOfTheInitialLoading) {
    EXPECT_EQ(run(kGameHooks), 0);
    EXPECT_TRUE(gStartUp.initialLoadingComplete);

    // Consent ran first, with the stand-ins' defaults.
    std::vector<std::string> kinds;
    for (const sdk::Call& call : sdk::Recorder::calls())
        if (kinds.empty() || kinds.back() != call.kind)
            kinds.push_back(call.kind);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), "partner") << "the agreement dialog opens the consent step";

    // The engine's launch steps in the crash log, in order; "Init view" nowhere.
    std::vector<std::string> steps;
    for (const sdk::Call& call : sdk::Recorder::calls("crash"))
        if (call.op == "log" && call.args.at(0).rfind("launch_step_", 0) == 0)
            steps.push_back(call.args.at(0));
    const std::vector<std::string> engineSteps{"launch_step_init_account", "launch_step_update_configs",
                                               "launch_step_initial_loading_complete"};
    std::vector<std::string> seen;
    for (const std::string& step : steps)
        if (std::find(engineSteps.begin(), engineSteps.end(), step) != engineSteps.end())
            seen.push_back(step);
    EXPECT_EQ(seen, engineSteps);
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "launch_step_init_view"), steps.end());

    // The conversion went to the tracking SDK before the game started.
    EXPECT_EQ(
        sdk::Recorder::calls("conversion"),
        (std::vector<sdk::Call>{
            {"conversion", "enableAutomatedUsageReporting", {"conversion-id-1"}},
            {"conversion", "reportConversion", {"conversion-id-1", "conversion-label-1", "0.00", "false"}}}));
    EXPECT_FALSE(test_support::logs().contains("conversion-label-1")) << "the label is never logged";

    // The account was generated and the configs checked at the fixture.
    const std::vector<std::string> paths = pathsAsked();
    const auto asked = [&](const std::string& suffix) {
        return std::find_if(paths.begin(), paths.end(),
                            [&](const std::string& p) { return p.ends_with(suffix); }) != paths.end();
    };
    EXPECT_TRUE(asked("credentials/init/generate"));
    EXPECT_TRUE(asked("configs/check_updates"));

    // The last saved frame, well after 1.5 s: "Loading" in white in the phone
    // layout's label frame (537, 335) 130 × 30 points at scale 2, and nothing
    // white in the same band left of it.
    const std::vector<std::string> files = savedFrames();
    ASSERT_FALSE(files.empty());
    png_io::Image frame;
    ASSERT_TRUE(png_io::read(files.back(), frame));
    ASSERT_EQ(frame.width, 1334u);
    const auto whiteIn = [&](uint32_t x0, uint32_t x1) {
        int white = 0;
        for (uint32_t y = 670; y < 730; ++y)
            for (uint32_t x = x0; x < x1; ++x) {
                const uint8_t* p = frame.pixel(x, y);
                white += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return white;
    };
    EXPECT_GT(whiteIn(1074, 1334), 100) << files.back();
    EXPECT_EQ(whiteIn(600, 1000), 0);
}

} // namespace start_up_run
