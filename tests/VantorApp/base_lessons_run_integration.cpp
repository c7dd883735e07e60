// The base lessons played by the tutorial pilot through the real host, shell
// and engine against the loopback fixture server: from each owner at a base
// lesson, through the sandbox's battles where it stands before them, and the
// boss battle, which the player wins (a KRU one after the enemy commander's
// order), to the first hint, with the local steps the tutorial took and the
// `complete_tutorial_step` values the server received (as protoc reads them)
// as committed beside this test, the won campaign battles and no skip. The
// pilot also follows the pages' own hands into the battles, and between the
// lessons' moments the player fights the battles on. A summon lesson without
// a "folders" enters at the boss battle, and so does a game restarted while
// the summon's result shows. The upgrade lesson's touches replay through the
// game's executable to the same frames and the same owner actions.
#include "platform/metal/png_image.h"
#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"
#include "sources/page_context/page_context.h"
#include "tests/TolmarEngine/native/oracle.h"
#include "tests/VantorApp/battle_player.h"
#include "tests/VantorApp/game_process.h"
#include "tests/VantorApp/lesson_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

namespace base_lessons_run {
namespace {

namespace api = tutorial_logic::api;
namespace steps = tutorial_logic::ui::steps;
using namespace api::global_steps;

struct Lesson {
    const char* owner;
    // The global step of the first local step the tutorial takes.
    api::GlobalStepType entry;
    // The committed list's file name.
    const char* record;
    // The game restarts once while the summon's result shows.
    bool restartsAtSummonResult = false;
    // The campaign battles won on the way: the sandbox's two before the
    // boss's.
    size_t battlesWon = 1;
    // Whether the boss battle is a KRU one, whose page shows the enemy
    // commander's order; the other modes' pages ask for none of its moments.
    bool showsEnemyOrder = true;
};

// The summon's result card: the boss battle is already the server's step.
constexpr uint32_t kSummonCloseCard = 6;

void restartAtSummonResult() {
    static bool restarted = false;
    if (lesson_run::current().frame <= 1)
        restarted = false;
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    if (restarted || !tutorial || tutorial->getGlobalStep() != kSummonUnit ||
        uint32_t(tutorial->getLocalStep()) != kSummonCloseCard)
        return;
    restarted = true;
    page_context::restartGame(gameAPI::context::Result::OK, nullptr, nullptr);
}

// The boss battle's moment over the enemy commander's order, and its
// victory's.
constexpr uint32_t kHighlightEnemyOrder = 8;
constexpr uint32_t kVictoryPopupOpen = 10;

// What the run saw of the boss battle's end: the circle over the enemy
// commander's order, and whether the notifications were held back on the
// victory and once the first hint began.
struct BossBattleEnd {
    bool circle = false;
    std::optional<bool> suppressedOnVictory;
    std::optional<bool> suppressedAtHint;
};

BossBattleEnd& bossBattleEnd() {
    static BossBattleEnd seen;
    return seen;
}

void watchBossBattleEnd() {
    BossBattleEnd& seen = bossBattleEnd();
    const steps::StepInfo now = lesson_run::currentStep();
    const notifications_logic::api::NotificationsLogic* notifications =
        notifications_logic::api::NotificationsLogic::get();
    if (now == steps::StepInfo{kBossBattle, kHighlightEnemyOrder} &&
        tutorial_logic::ui::lib::testing::overlay())
        seen.circle = true;
    if (now == steps::StepInfo{kBossBattle, kVictoryPopupOpen} && notifications)
        seen.suppressedOnVictory = notifications->isSuppressed();
    if (now.global == kAfterWarbaseHint0 && !seen.suppressedAtHint && notifications)
        seen.suppressedAtHint = notifications->isSuppressed();
}

std::ostream& operator<<(std::ostream& out, const Lesson& lesson) {
    return out << lesson.record;
}

class LessonRun : public lesson_run::LessonRun {
protected:
    // A limit the lessons stay well inside; the run stops itself at its goal.
    static constexpr int kFrameLimit = 400 * run_stages::kSecond;

    void completeSettings(root::Settings& settings) override { settings.battleSeed = kBattleSeed; }
    void SetUp() override {
        lesson_run::LessonRun::SetUp();
        options.frames = kFrameLimit;
        std::ofstream(options.touchesFile) << "# the pilot's touches only\n";
        tutorial_pilot::Options pilot;
        pilot.dismissals = lesson_run::lessonDismissals();
        // The map's and the campaign page's own hands lead into the sandbox's
        // battles.
        pilot.followsPageHands = true;
        usePilot(std::move(pilot));
        lesson_run::Run& run = lesson_run::current();
        run.start = lesson_run::Start::Ready;
        run.pilotSeconds = float(options.fixedStep);
        static battle_player::BattlePlayer player;
        player = {};
        bossBattleEnd() = {};
        // The goal step is seen before the pilot looks.
        run.beforePilot = watchBossBattleEnd;
        run.observe = [] { player.frame(); };
    }

    // The lessons' owner as `served` answers its enters.
    static void serveOwner(test_support::FixtureServer& served, const std::string& owner) {
        ASSERT_TRUE(served.scenario(owner + ".textproto"));
        ASSERT_TRUE(served.enterConfigs(
            {{"simplified_onboarding", lesson_run::onboardingWithCampaignAttack()}}));
    }

    // The pilot plays from `owner` until the tutorial reaches `goal`, and the
    // server hears no skip.
    void play(const std::string& owner, const steps::StepInfo& goal) {
        ASSERT_NO_FATAL_FAILURE(serveOwner(server, owner));
        lesson_run::current().goal = goal;
        ASSERT_NO_FATAL_FAILURE(lesson_run::LessonRun::play(lesson_run::kHooks));
        ASSERT_GE(lesson_run::current().goalFrame, 0);
        const std::string all = lesson_run::joined(kru_page_run::recordedActions(server));
        EXPECT_EQ(all.find("skip_tutorial"), std::string::npos) << all;
    }

    static constexpr const char* kBattleSeed = "171";
};

class BaseLessonsRun : public LessonRun, public testing::WithParamInterface<Lesson> {
protected:
    void SetUp() override {
        LessonRun::SetUp();
        if (GetParam().restartsAtSummonResult)
            lesson_run::current().beforePilot = [] {
                watchBossBattleEnd();
                restartAtSummonResult();
            };
    }
};

TEST_P(BaseLessonsRun, ThePilotPlaysThroughTheBossBattleToTheFirstHint) {
    const Lesson& lesson = GetParam();
    ASSERT_NO_FATAL_FAILURE(play(lesson.owner, {kAfterWarbaseHint0, 0}));
    const lesson_run::Run& played = lesson_run::current();
    ASSERT_FALSE(played.steps.empty());
    EXPECT_EQ(played.steps.front().substr(0, played.steps.front().find(' ')), std::to_string(lesson.entry));
    const std::vector<std::string> actions = kru_page_run::recordedActions(server);
    lesson_run::expectCommitted(lesson.record,
                                lesson_run::recordText(played.steps, lesson_run::completedSteps(actions)));
    EXPECT_EQ(lesson_run::count(actions, R"(campaign_attack_finish \{[^}]*result: WIN)"), lesson.battlesWon)
        << lesson_run::joined(actions);
    const BossBattleEnd& seen = bossBattleEnd();
    EXPECT_EQ(seen.circle, lesson.showsEnemyOrder) << "the circle over the enemy commander's order";
    EXPECT_EQ(seen.suppressedOnVictory, true);
    EXPECT_EQ(seen.suppressedAtHint, false);
}

// The sandbox's battles fill the campaign formation, so the boss battle has
// no free card and its lesson shows no order. Neither do the pages of the
// other modes.
const Lesson kLessons[] = {
    {"at_step_4", 4, "at_step_4.steps"},
    {.owner = "at_step_5",
     .entry = 5,
     .record = "at_step_5.steps",
     .battlesWon = 3,
     .showsEnemyOrder = false},
    {.owner = "at_step_6",
     .entry = 6,
     .record = "at_step_6.steps",
     .battlesWon = 3,
     .showsEnemyOrder = false},
    {"at_step_7", 7, "at_step_7.steps"},
    {"at_step_7", 7, "at_step_7_restart.steps", true},
    {"at_step_7_no_folders", 8, "at_step_7_no_folders.steps"},
    {.owner = "at_step_8", .entry = 8, .record = "at_step_8.steps", .showsEnemyOrder = false},
};

INSTANTIATE_TEST_SUITE_P(Owners, BaseLessonsRun, testing::ValuesIn(kLessons),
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

namespace lib = tutorial_logic::ui::lib;

// The hand's placeholder skin, a light tan, whether under the shade or not.
bool isHand(const uint8_t* p) {
    return p[0] > 190 && p[1] > 160 && p[1] < 225 && p[2] > 120 && p[2] < 185 && p[0] > p[1] && p[1] > p[2];
}
// The unit info's green upgrade button (its tint over the mid-grey face), and
// the map's red battle button that stands where it did, dimmed by the
// lesson's shade.
bool isUpgradeGreen(const uint8_t* p) {
    return p[1] > 90 && p[0] < 50 && p[2] < 50;
}
bool isBattleRed(const uint8_t* p) {
    return p[0] > 120 && p[1] < 40 && p[2] < 40;
}
// How far from its element's centre the looping hand may stand, and how many
// of its pixels show it.
constexpr float kHandReach = 90.0f;
constexpr size_t kHandPixels = 1500;
// Inside both the upgrade button and the battle button on the tablet's
// 1024 x 768 screen.
constexpr lib::RectF kUpgradeButtonPatch{850.0f, 620.0f, 40.0f, 20.0f};
constexpr size_t kPatchPixels = 800;

// The pilot's first tap after the step's frame.
const lesson_run::Tap* firstTapAfter(long frame) {
    for (const lesson_run::Tap& tap : lesson_run::current().taps)
        if (frame >= 0 && tap.frame > frame)
            return &tap;
    return nullptr;
}

// Of the pixels in `rect`, how many answer `is`.
template <class Is>
size_t countIn(const png_io::Image& image, const tutorial_logic::ui::lib::RectF& rect, Is is) {
    size_t found = 0;
    for (uint32_t y = uint32_t(std::max(rect.y, 0.0f));
         y < uint32_t(std::min(rect.y + rect.h, float(image.height))); ++y)
        for (uint32_t x = uint32_t(std::max(rect.x, 0.0f));
             x < uint32_t(std::min(rect.x + rect.w, float(image.width))); ++x)
            found += is(image.pixel(x, y));
    return found;
}

// The upgrade lesson's owner played in-process, then the pilot's record
// replayed by the game's own executable against a fresh server: its saved
// frames show the hand on the mode map's units inventory button, then on the
// unit info's upgrade button, then the mode map again once the lesson's
// popups have closed; the server hears the same level-ups and tutorial steps.
using UpgradeLessonReplay = LessonRun;

TEST_F(UpgradeLessonReplay, TheGameReplaysThePilotsTouchesThroughTheUpgradeLesson) {
    ASSERT_NO_FATAL_FAILURE(play("at_step_4", {kBossBattle, 1}));
    const lesson_run::Run& played = lesson_run::current();
    const lesson_run::Tap* onInventory = firstTapAfter(lesson_run::frameOf("4 2"));
    const lesson_run::Tap* onUpgrade = firstTapAfter(lesson_run::frameOf("4 7"));
    const long backOnMap = lesson_run::frameOf("8 1");
    ASSERT_TRUE(onInventory && onUpgrade && backOnMap > 0) << lesson_run::recordText(played.steps, {});
    const std::vector<std::string> playedActions = kru_page_run::recordedActions(server);

    // A touch made during a frame reaches the game before the next one. The
    // hand has stood still for a while before each tap, though its loop hides
    // it now and then: four frames of that while for each hand, and one on the
    // map after the lesson. Shown frames count from 1.
    std::vector<long> probed;
    for (const lesson_run::Tap* tap : {onInventory, onUpgrade})
        for (const long before : {12, 9, 6, 3})
            probed.push_back(tap->frame - before);
    probed.push_back(backOnMap + 10);
    test_support::FixtureServer replayServer;
    ASSERT_TRUE(replayServer.start());
    ASSERT_NO_FATAL_FAILURE(serveOwner(replayServer, "at_step_4"));
    lesson_run::Replayed replayed;
    ASSERT_NO_FATAL_FAILURE(lesson_run::replayInto(
        dir, replayServer,
        {played.pilot->scenario(1, tutorial_pilot::unitsPerViewPoint()), kBattleSeed,
         lesson_run::savedFrames(probed), options.fixedStep, played.goalFrame + lesson_run::kFramesAfterGoal},
        replayed));
    const std::vector<std::string>& files = replayed.frames;
    ASSERT_EQ(files.size(), probed.size()) << replayed.output;
    std::vector<png_io::Image> frames(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        ASSERT_TRUE(png_io::read(files[i], frames[i])) << files[i];
    const auto handNear = [](const png_io::Image& image, const lib::RectF& hand) {
        const lib::RectF around{hand.x + hand.w * 0.5f - kHandReach, hand.y + hand.h * 0.5f - kHandReach,
                                2 * kHandReach, 2 * kHandReach};
        return countIn(image, around, isHand) > kHandPixels;
    };
    const auto anyHandNear = [&](size_t first, const lib::RectF& hand) {
        for (size_t i = first; i < first + 4; ++i)
            if (handNear(frames[i], hand))
                return true;
        return false;
    };
    EXPECT_TRUE(anyHandNear(0, onInventory->hand)) << "the hand on the units inventory button";
    EXPECT_TRUE(anyHandNear(4, onUpgrade->hand)) << "the hand on the upgrade button";
    EXPECT_TRUE(std::any_of(frames.begin() + 4, frames.begin() + 8, [](const png_io::Image& frame) {
        return countIn(frame, kUpgradeButtonPatch, isUpgradeGreen) > kPatchPixels / 2;
    })) << "the unit info";
    const png_io::Image& map = frames.back();
    EXPECT_FALSE(handNear(map, onUpgrade->hand));
    EXPECT_EQ(countIn(map, kUpgradeButtonPatch, isUpgradeGreen), 0u) << "the unit info has gone";
    EXPECT_GT(countIn(map, kUpgradeButtonPatch, isBattleRed), kPatchPixels / 2) << "the map's battle button";

    const std::vector<std::string> replayedActions = kru_page_run::recordedActions(replayServer);
    EXPECT_EQ(lesson_run::completedSteps(replayedActions), lesson_run::completedSteps(playedActions));
    // The KRU lesson counts four taps, a level each.
    const std::regex levelUp(R"(unit_upgrade \{\s*unit_id: 1\s*levels_count: 1\s*\})");
    const auto levelUps = [&levelUp](const std::vector<std::string>& actions) {
        const std::string all = lesson_run::joined(actions);
        return std::distance(std::sregex_iterator(all.begin(), all.end(), levelUp), std::sregex_iterator());
    };
    EXPECT_EQ(levelUps(replayedActions), 4);
    EXPECT_EQ(levelUps(playedActions), 4);
}

} // namespace
} // namespace base_lessons_run
