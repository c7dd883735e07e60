// The base lessons played by the tutorial pilot through the real host, shell
// and engine against the loopback fixture server: from each owner at a base
// lesson into the boss battle, where the player's unit stands in its slot,
// with the local steps the tutorial took and the `complete_tutorial_step`
// values the server received (as protoc reads them) as committed beside this
// test, and no skip. A summon lesson without a "folders" enters at the boss
// battle.
#include "tests/VantorApp/lesson_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace base_lessons_run {
namespace {

namespace api = tutorial_logic::api;

constexpr api::GlobalStepType kBossBattle = 8;
// The boss battle's wait for the enemy's order, once the player's unit stands
// in its slot: the battle's start is the player's own from there.
constexpr uint32_t kWaitForEnemyOrder = 7;

struct Lesson {
    const char* owner;
    // The global step of the first local step the tutorial takes.
    api::GlobalStepType entry;
    // The committed list's file name.
    const char* record;
};

std::ostream& operator<<(std::ostream& out, const Lesson& lesson) {
    return out << lesson.record;
}

class BaseLessonsRun : public game_run::RootRun, public testing::WithParamInterface<Lesson> {
protected:
    // A limit the lessons stay well inside; the run stops itself at its goal.
    static constexpr int kFrameLimit = 400 * run_stages::kSecond;

    void completeSettings(root::Settings& settings) override { settings.battleSeed = "171"; }
    void SetUp() override {
        RootRun::SetUp();
        options.frames = kFrameLimit;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
        std::ofstream(options.touchesFile) << "# the pilot's touches only\n";
        lesson_run::Run& run = lesson_run::current();
        run = {};
        run.goal = {kBossBattle, kWaitForEnemyOrder};
        tutorial_pilot::Options pilot;
        pilot.dismissals = lesson_run::lessonDismissals();
        run.pilot = std::make_unique<tutorial_pilot::Pilot>(pilot_run::hostRunOptions(pilot));
    }
    void TearDown() override {
        lesson_run::current() = {};
        RootRun::TearDown();
    }
};

TEST_P(BaseLessonsRun, ThePilotPlaysIntoTheBossBattle) {
    const Lesson& lesson = GetParam();
    ASSERT_TRUE(server.scenario(std::string(lesson.owner) + ".textproto"));
    // The campaign page loads the campaign's packs.
    ASSERT_TRUE(server.offerContent({"campaign", "region_tutorial_1", "region_tutorial_2"}));
    ASSERT_TRUE(server.enterConfigs(
        {{"simplified_onboarding", test_support::encodeBase64(lesson_run::onboardingWithCampaignAttack())}}));
    ASSERT_EQ(run(lesson_run::kHooks), 0);
    const lesson_run::Run& played = lesson_run::current();
    ASSERT_FALSE(played.pilot->failed()) << played.pilot->failure();
    ASSERT_GE(played.goalFrame, 0) << "the run's limit came first after\n"
                                   << lesson_run::recordText(played.steps, {});
    ASSERT_FALSE(played.steps.empty());
    EXPECT_EQ(played.steps.front().substr(0, played.steps.front().find(' ')), std::to_string(lesson.entry));

    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    std::string all;
    for (const std::string& text : actions)
        all += text;
    EXPECT_EQ(all.find("skip_tutorial"), std::string::npos) << all;
    lesson_run::expectCommitted(lesson.record,
                                lesson_run::recordText(played.steps, lesson_run::completedSteps(actions)));
}

INSTANTIATE_TEST_SUITE_P(Owners, BaseLessonsRun,
                         testing::Values(Lesson{"at_step_4", 4, "at_step_4.steps"},
                                         Lesson{"at_step_7_no_folders", 8, "at_step_7_no_folders.steps"}),
                         [](const testing::TestParamInfo<Lesson>& info) {
                             // "at_step_7_no_folders.steps" is AtStep7NoFolders.
                             const std::string record = info.param.record;
                             std::string name;
                             bool upper = true;
                             for (const char c : record.substr(0, record.find('.'))) {
                                 if (c != '_')
                                     name += upper ? char(std::toupper(c)) : c;
                                 upper = c == '_';
                             }
                             return name;
                         });

} // namespace
} // namespace base_lessons_run
