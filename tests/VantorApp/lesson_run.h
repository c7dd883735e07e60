// A run of the game in which the tutorial pilot plays lessons through the
// real host and game root against the loopback fixture server. The run may
// first tap a way to the page a lesson starts on (each tap once its screen
// has stood), then the pilot plays what the tutorial shows until the run's
// goal step or its end; after that the run goes on a moment (and an optional
// way further) so the last owner actions reach the server, and stops itself.
// What the run saw is kept: the local steps the tutorial took (event 279),
// the steps it stood at frame by frame while its layer existed, and the
// pilot's taps with the tutorial's hand. The helpers below read the owner
// actions' `complete_tutorial_step` values, compare records with the
// committed lists beside the tests (TOLMAR_UPDATE_GOLDEN=1 rewrites them) and
// replay a pilot's record through the game's executable. Main thread of the
// run.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/VantorApp/game_process.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lesson_run {

namespace api = tutorial_logic::api;
using StepInfo = tutorial_logic::ui::steps::StepInfo;

constexpr unsigned short kLocalStepChanged = 279;
// After a goal step, time for the owner actions' batch to go out and be
// answered.
constexpr int kFramesAfterGoal = 3 * run_stages::kSecond;

// A step on the player's way to the lesson, once `screen` (the top popup,
// or the current page with none over it, named without the tutorial's
// suffix) has stood a while: a tap on the element at `path` below its root,
// or below the screen's own root for what a page puts there (or on the
// element of that name anywhere below, for a path a page builds); without a path
// `instead` runs, for a way that no tap of the player's takes here.
struct WayTap {
    const char* screen;
    const char* path;
    bool fromScreenRoot = false;
    std::function<void()> instead = {};
    // How long the screen stands first.
    int standFrames = run_stages::kSecond;
};

struct Way {
    std::vector<WayTap> taps;
};

// A step the tutorial stood at while its layer existed, with the frame it
// began on.
struct Seen {
    StepInfo step;
    long frame = 0;
};

// A tap of the pilot: its frame and where the tutorial's hand stood (empty
// without a hand).
struct Tap {
    long frame = 0;
    tutorial_logic::ui::lib::RectF hand;
};

enum class Stage { Way, Lesson, Ending, Done };

// From when on the run plays: its first frame, each frame of a ready
// context (the owner's enter has loaded the tutorial; its battles run in the
// attack mode), or every frame once the player has entered as the owner.
enum class Start { FirstFrame, Ready, Entered };

struct Run : run_stages::Progress<Stage> {
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
    Start start = Start::FirstFrame;
    // The pilot's time a frame whatever the game's clock does (a paused
    // battle stops the time the game's handlers are given); the game's own
    // without.
    std::optional<float> pilotSeconds;

    Way way;
    size_t tapsDone = 0;
    // The way on after the lesson, each step's screen the proof that the
    // one before took.
    Way after;
    size_t afterDone = 0;

    // The run ends once the tutorial stands at or past this local step of
    // its global step, without the pilot playing on.
    std::optional<StepInfo> goal;
    // The lesson's global step: it has ended once it began and its layer has
    // gone or the tutorial has left it, or once `ends` holds.
    std::optional<api::GlobalStepType> lesson;
    std::function<bool(const Run&)> ends;
    // How many frames in a row the end must hold, and how many the run goes
    // on after it (with `after` taken).
    int framesToEnd = 2 * run_stages::kSecond + 1;
    int framesAfterEnd = run_stages::kSecond + 1;

    // Called each frame of the lesson before the pilot looks, after it, and
    // when the pilot has acted.
    std::function<void()> beforePilot;
    std::function<void()> observe;
    std::function<void()> onAction;
    // Called once as the lesson has ended, while the game still runs.
    std::function<void()> atEnd;

    // Each local step as "global local name", with the host's frame it came in.
    std::vector<std::string> steps;
    std::vector<long> stepFrames;
    std::vector<Seen> seen;
    std::vector<Tap> taps;
    // The step before the pilot's look this frame, and its touches then.
    StepInfo stepBefore{};
    size_t touchesBefore = 0;

    long frame = 0;
    long goalFrame = -1;
    bool entered = false;
    int framesEnded = 0;
    bool layerGone = false;
    // Whether the layer existed on the last frame.
    bool layerLeft = false;
    std::string lastScreen;
    std::unique_ptr<event::SmartListener> listener;

    bool began() const {
        return std::any_of(seen.begin(), seen.end(),
                           [this](const Seen& entry) { return entry.step.global == *lesson; });
    }
};

inline Run& current() {
    static Run run;
    return run;
}

inline StepInfo currentStep() {
    return {tutorial_logic::ui::steps::getGlobalStep(), tutorial_logic::ui::steps::getLocalStep()};
}

inline void recordStep() {
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    if (!tutorial)
        return;
    const api::GlobalStepType global = tutorial->getGlobalStep();
    const auto local = uint32_t(tutorial->getLocalStep());
    current().steps.push_back(std::to_string(global) + " " + std::to_string(local) + " " +
                              api::localStepName(global, local));
    current().stepFrames.push_back(host::testing::headlessFrame());
}

inline std::string withoutVariantSuffix(const std::string& name) {
    const std::string suffix = "_Tutorial";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

inline BasePage* screenNamed(const char* name) {
    if (BasePage* top = run_screens::topPopup())
        return withoutVariantSuffix(top->getName()) == name ? top : nullptr;
    auto* page = dynamic_cast<BasePage*>(page_manager::getCurrentPage());
    return page && withoutVariantSuffix(page->getName()) == name ? page : nullptr;
}

// Takes the next step of `way` once its screen has stood; true when every
// step is taken.
inline bool takeTheWay(Run& run, const Way& way, size_t& done) {
    if (done == way.taps.size())
        return true;
    const WayTap& tap = way.taps[done];
    BasePage* screen = screenNamed(tap.screen);
    if (!screen || page_manager::isChangingPage() || run.framesInStage < tap.standFrames)
        return false;
    if (!tap.path) {
        tap.instead();
        ++done;
        run.framesInStage = 0;
        return false;
    }
    UIElement* root = tap.fromScreenRoot ? UIElement::getScreen() : screen->getRoot();
    UIElement* element = root ? root->getChildByPath(tap.path) : nullptr;
    if (!element && root)
        element = root->findChild(tap.path);
    if (element) {
        run.pilot->tap(test_support::screenCentre(element), std::string(tap.screen) + " " + tap.path);
        ++done;
        run.framesInStage = 0;
    }
    return false;
}

inline void noteStep(Run& run) {
    if (!tutorial_logic::ui::lib::isInitialised())
        return;
    const StepInfo now = currentStep();
    if (run.seen.empty() || !(run.seen.back().step == now))
        run.seen.push_back({now, host::testing::headlessFrame()});
}

inline bool atGoal(const Run& run) {
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    return tutorial && tutorial->getGlobalStep() == run.goal->global &&
           uint32_t(tutorial->getLocalStep()) >= run.goal->local;
}

inline bool atLessonsEnd(const Run& run) {
    if (run.lesson && !run.began())
        return false;
    if (run.ends)
        return run.ends(run);
    return run.lesson && (!tutorial_logic::ui::lib::isInitialised() ||
                          tutorial_logic::ui::steps::getGlobalStep() != *run.lesson);
}

inline void stop(Run& run) {
    run.moveTo(Stage::Done);
    std::raise(SIGTERM);
}

inline void endLesson(Run& run) {
    run.layerGone = !tutorial_logic::ui::lib::isInitialised();
    if (run.atEnd)
        run.atEnd();
    run.moveTo(Stage::Ending);
    if (run.framesAfterEnd == 0)
        stop(run);
}

inline void playLesson(Run& run, float dt) {
    if (run.beforePilot)
        run.beforePilot();
    if (run.goal && atGoal(run)) {
        run.goalFrame = run.frame;
        run.framesAfterEnd = kFramesAfterGoal;
        run.moveTo(Stage::Ending);
        return;
    }
    run.stepBefore = currentStep();
    run.touchesBefore = run.pilot->touches().size();
    run.pilot->frame(run.pilotSeconds.value_or(dt));
    if (run.pilot->touches().size() > run.touchesBefore) {
        if (run.pilot->touches()[run.touchesBefore].kind == 0) {
            const UIElement* layer = tutorial_logic::ui::lib::testing::root();
            const UIElement* hand = layer ? layer->findChild("Hand") : nullptr;
            run.taps.push_back({host::testing::headlessFrame(), tutorial_logic::ui::lib::getRect(hand)});
        }
        if (run.onAction)
            run.onAction();
    }
    noteStep(run);
    if (run.observe)
        run.observe();
    if (run.pilot->failed())
        stop(run);
    else if (!atLessonsEnd(run))
        run.framesEnded = 0;
    else if (++run.framesEnded >= run.framesToEnd)
        endLesson(run);
}

inline bool playing(Run& run) {
    switch (run.start) {
    case Start::FirstFrame:
        return true;
    case Start::Ready:
        return gameAPI::context::isReady();
    case Start::Entered:
        run.entered = run.entered || gameAPI::context::getMode() == gameAPI::context::Mode::Owner;
        return run.entered;
    }
    return false;
}

inline void watchFrame(float dt) {
    Run& run = current();
    ++run.frame;
    // The moment after the end runs out whatever the context does.
    if (run.stage != Stage::Ending && !playing(run))
        return;
    ++run.framesInStage;
    run.lastScreen = run_screens::screensShowing();
    run.layerLeft = tutorial_logic::ui::lib::isInitialised();
    switch (run.stage) {
    case Stage::Way:
        if (takeTheWay(run, run.way, run.tapsDone))
            run.moveTo(Stage::Lesson);
        break;
    case Stage::Lesson:
        playLesson(run, dt);
        break;
    case Stage::Ending:
        if (takeTheWay(run, run.after, run.afterDone) && run.framesInStage >= run.framesAfterEnd)
            stop(run);
        break;
    case Stage::Done:
        break;
    }
}

using Watch = game_run::FrameWatch<watchFrame>;

// The hooks of a run whose game draws from a fixed sequence and whose
// local steps are recorded.
inline void init() {
    kru_page_run::useFixedDraws();
    root::init();
    current().listener = std::make_unique<event::SmartListener>();
    current().listener->regEvent(kLocalStepChanged, [](void*) { recordStep(); });
    vary::addHandler(watchFrame, 0);
}
inline void shutdown() {
    vary::removeHandler(watchFrame);
    current().listener.reset();
    standin::clearJournal();
    root::shutdown();
    math::setRandomSource(nullptr);
}
constexpr VantorViewController::GameHooks kHooks{init, shutdown};

// The host's frame at which the tutorial first took `step` ("global local"),
// or -1.
inline long frameOf(const std::string& step) {
    const Run& run = current();
    for (size_t i = 0; i < run.steps.size(); ++i)
        if (run.steps[i].rfind(step + " ", 0) == 0)
            return run.stepFrames[i];
    return -1;
}

// The steps of `global` in the order the run saw them, one "global local"
// a line.
inline std::string stepsOf(const std::vector<Seen>& seen, api::GlobalStepType global) {
    std::ostringstream text;
    for (const Seen& entry : seen)
        if (entry.step.global == global)
            text << entry.step.global << " " << entry.step.local << "\n";
    return text.str();
}

// The run's local steps and the values the server received as the
// committed list writes them.
inline std::string recordText(const std::vector<std::string>& steps, const std::vector<std::string>& sent) {
    std::string text = "# local steps: global local name\n";
    for (const std::string& line : steps)
        text += line + "\n";
    text += "# complete_tutorial_step\n";
    for (const std::string& value : sent)
        text += value + "\n";
    return text;
}

// The `complete_tutorial_step` values of the owner actions, in order.
inline std::vector<std::string> completedSteps(const std::vector<std::string>& actions) {
    static const std::regex step(R"(complete_tutorial_step \{\s*step: (\w+))");
    std::vector<std::string> values;
    for (const std::string& text : actions)
        for (std::sregex_iterator it(text.begin(), text.end(), step), end; it != end; ++it)
            values.push_back((*it)[1]);
    return values;
}

// How often `pattern` occurs in the owner actions.
inline size_t count(const std::vector<std::string>& actions, const std::string& pattern) {
    const std::regex expression(pattern);
    size_t found = 0;
    for (const std::string& text : actions)
        found += size_t(std::distance(std::sregex_iterator(text.begin(), text.end(), expression),
                                      std::sregex_iterator()));
    return found;
}

inline std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts)
        all += text;
    return all;
}

inline std::string committedPath(const std::string& name) {
    return test_support::sourceDir() + "/tests/VantorApp/lessons/" + name;
}

// Compares `text` with tests/VantorApp/lessons/<name>, or writes it there
// when goldens are being rewritten.
inline void expectCommitted(const std::string& name, const std::string& text) {
    const std::string path = committedPath(name);
    if (const char* update = std::getenv("TOLMAR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path) << text;
        return;
    }
    std::ifstream in(path);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(text, committed.str()) << path;
}

// The lines of tests/VantorApp/lessons/<name> but its comments.
inline std::vector<std::string> committedLines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(committedPath(name));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// The popups the lessons open without pointing at them, and where a player
// taps them away; a victory the lesson points at nothing on is left by its
// button.
inline std::vector<tutorial_pilot::Dismissal> lessonDismissals() {
    return {{"NewUnitPopup", ""},
            {"RewardPopup", ""},
            {"UnitsJournalPopup", ""},
            {"CampaignSlidesPopup", ""},
            {"ProfileNewLevelPopup", ""},
            // The name the player has stays, sent by the popup's button.
            {"SetNamePopup", "Skin.Button"},
            {"VYXBattleHint", "Content.CloseBtn"},
            {"BattleDebriefingVictoryPopup", "Screen.Button"}};
}

// The tutorial's config served at enter, base64: whether the opening
// battles count as won whatever the field says.
inline std::string tutorialConfig(bool winsInFirstBattles) {
    return test_support::encodeBase64(
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>wins_in_first_battles</key>") +
        (winsInFirstBattles ? "<true/>" : "<false/>") + "</dict></plist>\n");
}

// The bundle's onboarding config with the attack button going straight to
// the campaign page through the first country, as the lessons' players are
// served it, base64.
inline std::string onboardingWithCampaignAttack() {
    std::ifstream in(test_support::sourceDir() + "/data/configs/game/simplified_onboarding.plist",
                     std::ios::binary);
    std::string plist{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t body = plist.find("<dict>");
    EXPECT_NE(body, std::string::npos);
    if (body != std::string::npos)
        plist.insert(body + 6, "<key>attack_button_opens_briefing_before_mission</key><dict><key>stage</key>"
                               "<integer>2</integer><key>mission</key><integer>0</integer></dict>");
    return test_support::encodeBase64(plist);
}

// A replay of a pilot's record by `vantor --headless` against `server`: the
// touches, the battles' seed (none when empty), which frames it saves
// ("--save-frames 1,2" or "--every 10"), its fixed step and how many frames
// it runs.
struct Replay {
    std::string touches;
    std::string battleSeed;
    std::string saves;
    double fixedStep = 0.05;
    long frames = 0;
};

// The game's output and its saved frames' files in order.
struct Replayed {
    std::string output;
    std::vector<std::string> frames;
};

// The list for --save-frames of the replay's turns `drawn`, counted from 0
// as the played run's host frames are (the list counts from 1); a replay
// plays each touch a frame later, so a turn shows what the played run's
// showed just before.
inline std::string savedFrames(const std::vector<long>& drawn) {
    std::string saved;
    for (const long frame : drawn)
        saved += (saved.empty() ? "" : ",") + std::to_string(frame + 1);
    return "--save-frames " + saved;
}

// Plays `replay` in scratch folder `dir`; the replay must end by itself
// with status 0.
inline void replayInto(const std::string& dir, const test_support::FixtureServer& server,
                       const Replay& replay, Replayed& replayed) {
    const std::string record = dir + "/record.touches";
    std::ofstream(record) << replay.touches;
    {
        std::ofstream settings(dir + "/settings");
        settings << "server_host = 127.0.0.1:" << server.port() << "/\n"
                 << "signing_key = " << test_support::kTestSigningKey << "\n";
        if (!replay.battleSeed.empty())
            settings << "battle_seed = " << replay.battleSeed << "\n";
    }
    const std::string frames = dir + "/replayed";
    std::filesystem::create_directories(frames);
    const game_run::Stopped stopped = game_run::runGameUntil(
        "--settings " + dir + "/settings --ca " + server.caFile() + " --home " + dir +
            "/replay_home --bundle " + test_support::sourceDir() + " --profile tablet-1x --touches " +
            record + " --screenshots " + frames + " " + replay.saves + " --fixed-step " +
            std::to_string(replay.fixedStep) + " --frames " + std::to_string(replay.frames),
        dir + "/out", [] { return false; });
    std::ifstream out(dir + "/out");
    replayed.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
    for (const auto& entry : std::filesystem::directory_iterator(frames))
        replayed.frames.push_back(entry.path());
    std::sort(replayed.frames.begin(), replayed.frames.end());
    ASSERT_TRUE(stopped.ended) << replayed.output;
    ASSERT_EQ(stopped.status, 0) << replayed.output;
}

// The fixture of a lesson run: the fixture's frames are not drawn, the
// pilot delivers its touches as the host does a scenario's, and a step that
// stands for `stuckSeconds` fails the run.
class LessonRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 120; }

    void SetUp() override {
        RootRun::SetUp();
        // A counted run goes as fast as it can.
        options.frames = limitSeconds() * run_stages::kSecond;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
        current() = {};
        usePilot(0.5f);
    }
    void TearDown() override {
        current() = {};
        RootRun::TearDown();
    }

    // A pilot that does a thing once it has stood `settleSeconds` and fails
    // a step that stands `stuckSeconds`, dismissing `dismissals`.
    static void usePilot(float settleSeconds, float stuckSeconds = 20.0f,
                         std::vector<tutorial_pilot::Dismissal> dismissals = {{"RewardPopup", ""}}) {
        tutorial_pilot::Options pilot = pilot_run::hostRunOptions();
        pilot.settleSeconds = settleSeconds;
        pilot.stuckSeconds = stuckSeconds;
        pilot.dismissals = std::move(dismissals);
        current().pilot = std::make_unique<tutorial_pilot::Pilot>(std::move(pilot));
    }
    static void usePilot(tutorial_pilot::Options pilot) {
        current().pilot =
            std::make_unique<tutorial_pilot::Pilot>(pilot_run::hostRunOptions(std::move(pilot)));
    }

    // Runs the game with `hooks`, which call watchFrame on every frame; the
    // pilot must not fail and the run must have ended itself.
    void play(const VantorViewController::GameHooks& hooks) {
        lesson_run::Run& run = current();
        if (run.way.taps.empty())
            run.moveTo(Stage::Lesson);
        EXPECT_EQ(RootRun::run(hooks), 0);
        ASSERT_FALSE(run.pilot->failed()) << run.pilot->failure();
        ASSERT_EQ(run.stage, Stage::Done)
            << "stopped at stage " << int(run.stage) << " after " << run.tapsDone
            << " taps of the way, on screen " << run.lastScreen << (run.layerLeft ? "" : " without the layer")
            << ", the steps:\n"
            << (run.lesson ? stepsOf(run.seen, *run.lesson) : recordText(run.steps, {}));
    }
    // Plays `way` into the lesson of `global` and through it.
    void play(Way way, api::GlobalStepType global,
              const VantorViewController::GameHooks& hooks = Watch::kHooks) {
        current().start = Start::Entered;
        current().way = std::move(way);
        current().lesson = global;
        play(hooks);
    }
};

} // namespace lesson_run
