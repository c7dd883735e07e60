// The whole opening of a new KRU, trench assault and base defence player,
// played by the tutorial pilot through the real host, shell and engine
// against the loopback fixture server: from the first lesson through the
// opening battles, the base lessons and the boss battle to the first hint,
// the battle player fighting the battles the lessons leave to the player.
// The local steps the tutorial took and the `complete_tutorial_step` values
// the server received (as protoc reads the owner actions) equal the lists
// committed beside this test; nothing skips the tutorial and the game
// neither restarts nor reports a restart by error. Frames are recorded, not
// drawn.
#include "sources/Context/Neighbours/game_analytics.h"
#include "tests/VantorApp/battle_player.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/lesson_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/support/base/log_capture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace full_opening_run {
namespace {

namespace api = tutorial_logic::api;
namespace steps = tutorial_logic::ui::steps;
using namespace api::global_steps;

constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";

struct Opening {
    // The owner's file, without its extension; the committed list is
    // full_<type>.steps.
    const char* owner;
    const char* type;
};

std::ostream& operator<<(std::ostream& out, const Opening& opening) {
    return out << opening.owner;
}

class FullOpeningRun : public lesson_run::LessonRun, public testing::WithParamInterface<Opening> {
protected:
    // A limit the whole opening stays well inside; the run stops itself at
    // its goal.
    static constexpr int kFrameLimit = 1500 * run_stages::kSecond;

    int limitSeconds() const override { return kFrameLimit / run_stages::kSecond; }
    // The battles' draws from one seed, so they go the same way in every run.
    void completeSettings(root::Settings& settings) override { settings.battleSeed = "171"; }

    void SetUp() override {
        lesson_run::LessonRun::SetUp();
        options.frames = kFrameLimit;
        tutorial_pilot::Options pilot;
        pilot.dismissals = lesson_run::lessonDismissals();
        // The map's and the campaign page's own hands lead into the sandbox's
        // battles.
        pilot.followsPageHands = true;
        // The sandbox's two battles, up to three minutes each, are fought at
        // one step.
        pilot.stuckSeconds = 420.0f;
        usePilot(std::move(pilot));
        lesson_run::Run& run = lesson_run::current();
        run.start = lesson_run::Start::Ready;
        run.pilotSeconds = float(options.fixedStep);
        run.goal = steps::StepInfo{kAfterWarbaseHint0, 0};
        static battle_player::BattlePlayer player;
        player = {};
        run.observe = [] { player.frame(); };
        ASSERT_TRUE(server.scenario(std::string(GetParam().owner) + ".textproto"));
        // The pilot spawns only what the lessons point at, which may not win.
        ASSERT_TRUE(server.enterConfigs({{"tutorial", lesson_run::tutorialConfig(true)},
                                         {"simplified_onboarding", lesson_run::onboardingWithCampaignAttack()}}));
    }
};

TEST_P(FullOpeningRun, ThePilotPlaysFromTheFirstLessonToTheFirstHint) {
    game_run::expectNewPlayerLogs();
    game_run::expectSquadUILogs();
    // The KRU lessons' switches to and from a replay restart the page manager,
    // which unloads the pages' atlases while the layer's last hand fades out.
    test_support::logs().expectLog("Forgotten materials found!");
    ASSERT_NO_FATAL_FAILURE(play(lesson_run::kHooks));
    const lesson_run::Run& played = lesson_run::current();
    ASSERT_GE(played.goalFrame, 0);

    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    lesson_run::expectCommitted(std::string("full_") + GetParam().type + ".steps",
                                lesson_run::recordText(played.steps, lesson_run::completedSteps(actions)));
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 0u) << lesson_run::joined(actions);
    EXPECT_EQ(recordsOf(kEnterPath).size(), 1u) << "no restart";
    for (const game_analytics::testing::Report& report : game_analytics::testing::reports())
        EXPECT_NE(report.name, "restart_game_by_error") << report.params;
}

const Opening kOpenings[] = {
    {"new_kru", "kru"},
    {"new_qor", "qor"},
    {"new_zul", "zul"},
    {"new_vyx", "vyx"},
};

// A suite each, so the runs go side by side.
const auto kName = [](const testing::TestParamInfo<Opening>& info) { return std::string(info.param.type); };
INSTANTIATE_TEST_SUITE_P(Kru, FullOpeningRun, testing::Values(kOpenings[0]), kName);
INSTANTIATE_TEST_SUITE_P(Qor, FullOpeningRun, testing::Values(kOpenings[1]), kName);
INSTANTIATE_TEST_SUITE_P(Zul, FullOpeningRun, testing::Values(kOpenings[2]), kName);
INSTANTIATE_TEST_SUITE_P(Vyx, FullOpeningRun, testing::Values(kOpenings[3]), kName);

} // namespace
} // namespace full_opening_run
