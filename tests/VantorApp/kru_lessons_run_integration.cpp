// A new KRU player's opening lessons played by the tutorial pilot through the
// real host, shell and engine against the loopback fixture server: entering
// counts the opening battle won, and the pilot, doing only what the tutorial
// shows, plays the second, third and fourth battles' lessons into the
// sandbox. The tutorial steps the server received (as protoc reads them) and
// the steps the game's analytics logged are the committed lists beside this
// file; nothing skips the tutorial, nothing restarts the game, and whenever
// the pilot acts the tutorial's layer stands above every page and popup. The
// fourth battle's lesson points at the free card of the infantry kind that
// the third battle's reward displaced from the formation. The game's own
// executable, given the pilot's touches of the second battle's lesson, plays
// it again: its saved frames show the lesson's bubble, the hand on the tank
// card and on the debriefing's button, and the third lesson's bubble.
#include "TolmarEngine/native/ui/page_manager.h"
#include "platform/metal/png_image.h"
#include "sources/Context/Neighbours/game_analytics.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/VantorApp/game_process.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/lesson_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/support/base/log_capture.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace kru_lessons_run {
namespace {

namespace lib = tutorial_logic::ui::lib;
namespace steps = tutorial_logic::ui::steps;
using Step = steps::StepInfo;

constexpr const char* kEnterPath = "/proto_gs_api/owner/enter";
constexpr const char* kSeed = "171";
// The run ends once the sandbox has stood a second.
constexpr tutorial_logic::api::GlobalStepType kLastLesson = 6;
// The lessons' runs step a tenth of a second a frame: the pilot's reading
// pause and the battles' pace need no finer step, and half the frames cost
// half the time.
constexpr double kStep = 0.1;
constexpr int kSecond = 10;
// A limit far beyond the lessons' own time, should the pilot not fail first.
constexpr int kFrameLimit = 10 * 60 * kSecond;

// The moments whose frames the replay saves, at the pilot's first action in
// each: the second battle's first dialog, its tank card, its debriefing's
// button, and the third battle's first dialog on the campaign page.
const Step kShownMoments[] = {{1, 4}, {1, 5}, {1, 17}, {2, 2}};

// Where the pilot acted first in a moment: the frame, and the top right
// corner of the hand's target (the hand points from there) or the bubble's
// centre, in the screen's pixels.
struct Shown {
    long frame = -1;
    bool hand = false;
    glm::vec2 at{0.0f};
};

struct RunRecord {
    std::map<std::pair<int, uint32_t>, Shown> shown;
    // The touches up to the replay's last frame.
    size_t replayTouches = 0;
    std::vector<std::string> layerBelow;
};
RunRecord gRun;

// The layer's root is above the current page's and every popup's.
void checkLayerOnTop() {
    const UIElement* layer = lib::testing::root();
    if (!layer || layer->getGlobalZOrder() != lib::kLayerZ) {
        gRun.layerBelow.push_back("no layer at z " + std::to_string(lib::kLayerZ));
        return;
    }
    std::vector<const Page*> pages = {page_manager::getCurrentPage()};
    for (unsigned i = 0; i < page_manager::getPopupsCount(); ++i)
        pages.push_back(page_manager::getPopup(i, false));
    for (const Page* page : pages)
        if (const auto* base = dynamic_cast<const BasePage*>(page);
            base && base->getRoot() && base->getRoot()->getGlobalZOrder() >= layer->getGlobalZOrder())
            gRun.layerBelow.push_back(page->getName() + " at z " +
                                      std::to_string(base->getRoot()->getGlobalZOrder()));
}

// At the pilot's action in the step the frame began at.
void noteAction() {
    const lesson_run::Run& run = lesson_run::current();
    const Step& step = run.stepBefore;
    checkLayerOnTop();
    Shown& shown = gRun.shown[{step.global, step.local}];
    if (shown.frame >= 0)
        return;
    shown.frame = host::testing::headlessFrame();
    const lib::RectF target = lib::testing::handTarget();
    const UIElement* helper = lib::testing::helper();
    const UIElement* bubble = helper ? helper->getChild("Bubble") : nullptr;
    shown.hand = lib::hasHand() && target.w > 0.0f;
    if (shown.hand)
        shown.at = {target.x + target.w, target.y};
    else if (bubble)
        shown.at = bubble->getAbsCenter();
    if (step == Step{2, 2})
        gRun.replayTouches = run.touchesBefore;
}

struct Point {
    uint32_t x, y;
};
// Some pixel of the square of `half` around the point answers `is`.
template <class Is> bool anyAround(const png_io::Image& image, Point at, uint32_t half, Is is) {
    for (uint32_t y = at.y > half ? at.y - half : 0; y <= at.y + half && y < image.height; ++y)
        for (uint32_t x = at.x > half ? at.x - half : 0; x <= at.x + half && x < image.width; ++x)
            if (is(image.pixel(x, y)))
                return true;
    return false;
}
// The placeholder hand's pale orange.
bool handColour(const uint8_t* p) {
    return p[0] > 235 && p[1] > 195 && p[1] < 230 && p[2] > 150 && p[2] < 195;
}
bool white(const uint8_t* p) {
    return p[0] > 225 && p[1] > 225 && p[2] > 225;
}

class KRULessonsRun : public lesson_run::LessonRun {
protected:
    int limitSeconds() const override { return kFrameLimit / kSecond; }
    void completeSettings(root::Settings& settings) override { settings.battleSeed = kSeed; }

    void SetUp() override {
        gRun = {};
        LessonRun::SetUp();
        options.frames = kFrameLimit;
        options.fixedStep = kStep;
        usePilot(tutorial_pilot::Options{});
        ASSERT_TRUE(playOn(server));
    }
    void TearDown() override {
        gRun = {};
        LessonRun::TearDown();
    }

    static bool playOn(test_support::FixtureServer& on) {
        return on.scenario("new_kru.textproto") && on.enterConfigs({{"tutorial", lesson_run::tutorialConfig(true)}});
    }
};

TEST_F(KRULessonsRun, ThePilotPlaysTheOpeningLessonsAndTheGameReplaysTheSecond) {
    test_support::logs().expectLog("GameCenter login failed with error");
    // The KRU lessons' switches to and from a replay restart the page manager,
    // which unloads the pages' atlases while the layer's last hand fades out.
    test_support::logs().expectLog("Forgotten materials found!");
    lesson_run::Run& lesson = lesson_run::current();
    lesson.onAction = noteAction;
    lesson.ends = [](const lesson_run::Run& run) { return run.stepBefore.global == kLastLesson; };
    lesson.framesToEnd = kSecond;
    lesson.framesAfterEnd = 0;
    ASSERT_NO_FATAL_FAILURE(play(lesson_run::Watch::kHooks));

    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    EXPECT_EQ(lesson_run::completedSteps(actions), lesson_run::committedLines("new_kru.steps"));
    std::vector<std::string> moments;
    for (const game_analytics::testing::Report& report : game_analytics::testing::reports()) {
        EXPECT_NE(report.name, "restart_game_by_error") << report.params;
        if (report.name == "tutorial_step")
            moments.push_back(report.params);
    }
    EXPECT_EQ(moments, lesson_run::committedLines("new_kru.moments"));
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 0u);
    EXPECT_EQ(recordsOf(kEnterPath).size(), 1u) << "no restart";
    EXPECT_TRUE(gRun.layerBelow.empty()) << ::testing::PrintToString(gRun.layerBelow);

    // The replay: the pilot's touches up to the third lesson's first dialog,
    // each a frame later, and the moments' frames saved.
    ASSERT_GT(gRun.replayTouches, 0u);
    const std::string all = lesson.pilot->scenario(1, tutorial_pilot::unitsPerViewPoint());
    size_t end = all.find('\n') + 1;
    for (size_t i = 0; i < gRun.replayTouches; ++i)
        end = all.find('\n', end) + 1;
    std::vector<long> drawn;
    long lastFrame = 0;
    for (const Step& moment : kShownMoments) {
        const Shown& shown = gRun.shown[{moment.global, moment.local}];
        ASSERT_GE(shown.frame, 0) << moment.global << "," << moment.local;
        drawn.push_back(shown.frame);
        lastFrame = std::max(lastFrame, shown.frame);
    }

    test_support::FixtureServer replayServer;
    ASSERT_TRUE(replayServer.start());
    ASSERT_TRUE(playOn(replayServer));
    lesson_run::Replayed replayed;
    ASSERT_NO_FATAL_FAILURE(lesson_run::replayInto(
        dir, replayServer, {all.substr(0, end), kSeed, lesson_run::savedFrames(drawn), kStep, lastFrame + 2},
        replayed));
    const std::string& output = replayed.output;
    EXPECT_EQ(output.find("assertion"), std::string::npos) << output;

    const std::vector<std::string>& frames = replayed.frames;
    ASSERT_EQ(frames.size(), std::size(kShownMoments)) << output;
    for (size_t i = 0; i < frames.size(); ++i) {
        png_io::Image image;
        ASSERT_TRUE(png_io::read(frames[i], image)) << frames[i];
        const Shown& shown = gRun.shown[{kShownMoments[i].global, kShownMoments[i].local}];
        const Point at{uint32_t(shown.at.x), uint32_t(shown.at.y)};
        if (shown.hand)
            EXPECT_TRUE(anyAround(image, at, 60, handColour)) << "the hand at " << frames[i];
        else
            EXPECT_TRUE(anyAround(image, at, 20, white)) << "the bubble at " << frames[i];
    }

    const std::vector<std::string> replayedActions = kru_page_run::recordedActions(replayServer);
    std::vector<std::string> expected = lesson_run::committedLines("new_kru.steps");
    expected.resize(5);
    EXPECT_EQ(lesson_run::completedSteps(replayedActions), expected)
        << "as in-process, to the third lesson's campaign page";
    EXPECT_EQ(lesson_run::count(replayedActions, "campaign_attack_start"), 2u)
        << "the opening and the second";
    EXPECT_EQ(lesson_run::count(replayedActions, R"(campaign_attack_finish \{[^}]*result: WIN)"), 2u);
    EXPECT_EQ(lesson_run::count(replayedActions, "skip_tutorial"), 0u);
}

// Without a tank the second battle's lesson has no card to point at: the
// tutorial is skipped at that moment, the game restarts once, and it enters
// again as a player past the tutorial, on the mode map with no layer.
TEST_F(KRULessonsRun, WithoutATankCardTheLessonIsSkippedOnceAndTheGameRestartsWithoutIt) {
    ASSERT_TRUE(server.edgeScenario("no_tank_card.textproto"));
    game_run::expectNewPlayerLogs();
    test_support::logs().expectLog("KRUBattlePage_Tutorial.cpp at line");
    kru_page_run::expectModeMapLogs();
    // The run ends once the mode map has stood two seconds after the layer.
    bool layerSeen = false;
    bool layerAfter = false;
    lesson_run::Run& lesson = lesson_run::current();
    lesson.observe = [&layerSeen, &layerAfter] {
        const bool layer = lib::isInitialised();
        layerSeen = layerSeen || layer;
        if (layerSeen && run_screens::currentPageNamed("ModeMapPage"))
            layerAfter = layerAfter || layer;
    };
    lesson.ends = [&layerSeen](const lesson_run::Run&) {
        return layerSeen && run_screens::currentPageNamed("ModeMapPage") != nullptr;
    };
    lesson.framesToEnd = 2 * kSecond;
    lesson.framesAfterEnd = 0;
    ASSERT_NO_FATAL_FAILURE(play(lesson_run::Watch::kHooks)) << "the run ended on the mode map";
    EXPECT_FALSE(layerAfter);
    EXPECT_EQ(recordsOf(kEnterPath).size(), 2u) << "one restart";

    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    EXPECT_EQ(
        lesson_run::count(actions, R"(skip_tutorial \{\s*global_step: SECOND_BATTLE\s*local_step: 5\s*\})"),
        1u)
        << ::testing::PrintToString(actions);
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 1u);
    std::vector<std::string> restarts;
    for (const game_analytics::testing::Report& report : game_analytics::testing::reports())
        if (report.name == "restart_game_by_error")
            restarts.push_back(report.params);
    EXPECT_EQ(restarts, std::vector<std::string>{"result|TutorialError|info|global step: 'SecondBattle', "
                                                 "local step: 'Battle_SelectTank_1'"});
}

// With the opening battles' wins left to the field, a second battle the
// enemy wins ends on the defeat debriefing, whose exit restarts the game;
// entered again, the tutorial stands where it was and the lesson begins
// anew at its first moment.
TEST_F(KRULessonsRun, ALostSecondBattleRestartsTheGameIntoTheSameLesson) {
    ASSERT_TRUE(server.scenario("kru_lost_second.textproto"));
    ASSERT_TRUE(server.enterConfigs({{"tutorial", lesson_run::tutorialConfig(false)}}));
    test_support::logs().expectLog("GameCenter login failed with error");
    // The player leaves the lost battle by the debriefing's own button.
    tutorial_pilot::Options pilot;
    pilot.dismissals = {{"BattleDebriefingDefeatPopup", "Skin.OkBtn"},
                        {"BattleDebriefingDefeatPopup", "Skin.LeaveBtn"}};
    usePilot(pilot);
    constexpr tutorial_logic::api::GlobalStepType kSecondBattle = 1;
    bool defeatShown = false;
    // The restart begins the lesson again before its first moment.
    bool restarted = false;
    std::optional<Step> firstMoment;
    std::vector<Step> afterRestart;
    lesson_run::Run& lesson = lesson_run::current();
    lesson.observe = [&] {
        const BasePage* top = run_screens::topPopup();
        defeatShown = defeatShown || (top && lesson_run::withoutVariantSuffix(top->getName()) ==
                                                 "BattleDebriefingDefeatPopup");
        const Step now = lesson_run::currentStep();
        restarted = restarted || (defeatShown && now.local == 0);
        if (!lib::isInitialised() || now.local == 0)
            return;
        if (!firstMoment)
            firstMoment = now;
        if (restarted && (afterRestart.empty() || !(afterRestart.back() == now)))
            afterRestart.push_back(now);
    };
    lesson.ends = [&](const lesson_run::Run& run) {
        return restarted && firstMoment && run.stepBefore == *firstMoment;
    };
    lesson.framesToEnd = kSecond;
    lesson.framesAfterEnd = 0;
    ASSERT_NO_FATAL_FAILURE(play(lesson_run::Watch::kHooks));

    ASSERT_TRUE(firstMoment);
    EXPECT_EQ(firstMoment->global, kSecondBattle);
    ASSERT_FALSE(afterRestart.empty());
    EXPECT_EQ(afterRestart.front(), *firstMoment) << "the lesson's first moment again";
    EXPECT_EQ(recordsOf(kEnterPath).size(), 2u) << "one restart";
    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    EXPECT_EQ(lesson_run::count(actions, R"(campaign_attack_finish \{[^}]*result: LOSE)"), 1u)
        << ::testing::PrintToString(actions);
    EXPECT_EQ(lesson_run::count(actions, R"(campaign_attack_finish \{[^}]*result: WIN)"), 1u)
        << "the opening battle";
    const std::vector<std::string> completed = lesson_run::completedSteps(actions);
    EXPECT_FALSE(completed.empty());
    EXPECT_EQ(completed, std::vector<std::string>(completed.size(), "2")) << "no step past the lesson's";
    EXPECT_EQ(lesson_run::count(actions, "skip_tutorial"), 0u);
    for (const game_analytics::testing::Report& report : game_analytics::testing::reports())
        EXPECT_NE(report.name, "restart_game_by_error") << report.params;
}

} // namespace
} // namespace kru_lessons_run
