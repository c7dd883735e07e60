// The opening lessons of a new trench assault, base defence and VYX player,
// played by the tutorial pilot through the real host, shell and engine
// against the loopback fixture server, until the tutorial reaches the
// sandbox; between the lessons' moments the player fights the battles on.
// The moments the tutorial went through and the steps the server was told
// of, as protoc reads the owner actions, equal the lists committed beside
// this test; nothing is skipped and the game enters once. Frames are
// recorded, not drawn, since the run saves none.
#include "TolmarEngine/native/core/event.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "tests/VantorApp/battle_player.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace mode_lessons_run {
namespace {

namespace steps = tutorial_logic::ui::steps;

constexpr tutorial_logic::api::GlobalStepType kSandbox = 6;
// Time for the sandbox's step to reach the server after the lesson ends.
constexpr int kAfterFrames = 3 * run_stages::kSecond;
constexpr int kLimitSeconds = 900;
constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";

// The pilot spawns only what the lessons point at, which may not win.
constexpr const char* kTutorialConfig =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
    "<key>wins_in_first_battles</key><true/></dict></plist>\n";

// What the lessons open without pointing at it, and where a player taps it
// away.
const std::vector<tutorial_pilot::Dismissal> kDismissals = {
    {"NewUnitPopup", ""},
    {"RewardPopup", ""},
    {"UnitsJournalPopup", ""},
    {"CampaignSlidesPopup", ""},
    {"ProfileNewLevelPopup", ""},
    {"SetNamePopup", ""},
    {"VYXBattleHint", "Content.CloseBtn"},
};

// Every moment the tutorial moves to, "global,local", as the tutorial's
// analytics hears of it.
struct MomentRecorder : event::SmartListener {
    MomentRecorder() {
        regEvent(event::number(game_event::Id::TutorialLocalStepChanged), [this](void*) {
            moments.push_back(std::to_string(steps::getGlobalStep()) + "," +
                              std::to_string(steps::getLocalStep()));
        });
    }
    std::vector<std::string> moments;
};

struct Run {
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
    std::unique_ptr<MomentRecorder> recorder;
    battle_player::BattlePlayer player;
    // Frames since the sandbox began; negative before.
    int framesInSandbox = -1;
};
Run gRun;
// The moments of the run, kept past its end.
std::vector<std::string> gMoments;

void onFrame(float dt) {
    if (gRun.framesInSandbox >= 0) {
        if (++gRun.framesInSandbox == kAfterFrames)
            std::raise(SIGTERM);
        return;
    }
    if (steps::getGlobalStep() == kSandbox) {
        gRun.framesInSandbox = 0;
        return;
    }
    gRun.pilot->frame(dt);
    gRun.player.frame();
    if (gRun.pilot->failed())
        std::raise(SIGTERM);
}

// The game's draws outside the battles come from a fixed sequence, so the
// battles the player fights go the same way in every run.
struct Hooks {
    static void init() {
        kru_page_run::useFixedDraws();
        game_run::FrameWatch<onFrame>::init();
        gRun.recorder = std::make_unique<MomentRecorder>();
    }
    static void shutdown() {
        gMoments = std::move(gRun.recorder->moments);
        gRun.recorder.reset();
        game_run::FrameWatch<onFrame>::shutdown();
        math::setRandomSource(nullptr);
    }
    static constexpr VantorViewController::GameHooks kHooks{init, shutdown};
};

// A committed list beside the test, one value a line.
template <class T> std::vector<T> committed(const std::string& owner, const char* kind) {
    std::ifstream file(test_support::sourceDir() + "/tests/VantorApp/lessons/" + owner + "." + kind);
    std::vector<T> values;
    for (T value; file >> value;)
        values.push_back(value);
    return values;
}

std::string joined(const std::vector<std::string>& texts, const char* separator) {
    std::string all;
    for (const std::string& text : texts)
        all += (all.empty() ? "" : separator) + text;
    return all;
}

class ModeLessonsRun : public game_run::RootRun, public testing::WithParamInterface<const char*> {
protected:
    int limitSeconds() const override { return kLimitSeconds; }
    // The battles' draws from one seed, so they go the same way in every run.
    void completeSettings(root::Settings& settings) override { settings.battleSeed = "171"; }
    void SetUp() override {
        RootRun::SetUp();
        ASSERT_TRUE(server.scenario(std::string(GetParam()) + ".textproto"));
        ASSERT_TRUE(server.enterConfigs({{"tutorial", test_support::encodeBase64(kTutorialConfig)}}));
        options.frames = kLimitSeconds * run_stages::kSecond;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
        gRun = {};
        std::vector<tutorial_pilot::Dismissal> dismissals = kDismissals;
        // The VYX lesson points at nothing on its victory: the player goes on.
        if (std::string(GetParam()) == "new_vyx")
            dismissals.push_back({"BattleDebriefingVictoryPopup", "Screen.Button"});
        gRun.pilot = std::make_unique<tutorial_pilot::Pilot>(
            pilot_run::hostRunOptions(tutorial_pilot::Options{.dismissals = std::move(dismissals)}));
    }
    void TearDown() override {
        gRun = {};
        gMoments.clear();
        RootRun::TearDown();
    }
};

TEST_P(ModeLessonsRun, ThePilotPlaysTheOpeningLessonsToTheSandbox) {
    game_run::expectNewPlayerLogs();
    game_run::expectSquadUILogs();
    ASSERT_EQ(run(Hooks::kHooks), 0);
    ASSERT_FALSE(gRun.pilot->failed()) << gRun.pilot->failure() << "Moments: " << joined(gMoments, " ");
    ASSERT_GE(gRun.framesInSandbox, 0) << "Moments: " << joined(gMoments, " ");

    const std::string actions = joined(kru_page_run::recordedActions(server), "\n");
    std::vector<int> sent;
    const std::regex completed(R"(complete_tutorial_step \{\s*step: (\d+)\s*\})");
    for (auto it = std::sregex_iterator(actions.begin(), actions.end(), completed);
         it != std::sregex_iterator(); ++it)
        sent.push_back(std::stoi((*it)[1]));
    EXPECT_EQ(sent, committed<int>(GetParam(), "steps")) << actions;
    EXPECT_EQ(gMoments, committed<std::string>(GetParam(), "moments"));
    EXPECT_EQ(actions.find("skip_tutorial"), std::string::npos) << actions;
    EXPECT_EQ(recordsOf(kEnterPath).size(), 1u) << "no restart";
}

INSTANTIATE_TEST_SUITE_P(NewPlayers, ModeLessonsRun, testing::Values("new_qor", "new_zul", "new_vyx"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace mode_lessons_run
