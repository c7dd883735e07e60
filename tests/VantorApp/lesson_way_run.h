// A lesson of the tutorial played in a run of the game through the real host
// and game root against the loopback fixture server: the run taps its way to
// the page the lesson starts on (each tap once its screen has stood a
// second), then the tutorial pilot plays what the tutorial shows until the
// lesson's global step is left or its layer goes. Every tap goes into the
// pilot's record, so the whole run can be replayed by `vantor --touches`.
// Frames are drawn only when a test saves them. Main thread of the run.
#pragma once

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/page_manager.h"
#include "sources/Context/context.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_screens.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/paths.h"
#include "tests/support/engine/touches.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lesson_way_run {

using StepInfo = tutorial_logic::ui::steps::StepInfo;

// A step on the player's way to the lesson, once `screen` (the top popup,
// or the current page with none over it, named without the tutorial's
// suffix) has stood a second: a tap on the element at `path` below its root,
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

// What the run saw: each step the tutorial stood at while its layer existed,
// with the frame it began on, and how the lesson ended.
struct Seen {
    StepInfo step;
    long frame = 0;
};

enum class Stage { Way, Lesson, Ending, Done };

struct Run : run_stages::Progress<Stage> {
    Way way;
    tutorial_logic::api::GlobalStepType lesson = 0;
    size_t tapsDone = 0;
    bool entered = false;
    // The way on after the lesson, each step's screen the proof that the
    // one before took.
    Way after;
    size_t afterDone = 0;
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
    std::vector<Seen> seen;
    bool layerGone = false;
    // Whether the layer existed on the last frame.
    bool layerLeft = false;
    // The frames the lesson has looked ended: re-entering the game removes
    // the layer for a moment, and a page on its way in may start the lesson
    // again.
    int framesEnded = 0;
    std::string lastScreen;
    // Looks at each frame of the lesson after the pilot, for a test's own
    // observations.
    std::function<void()> observe;
    // Called once as the lesson has ended, while the game still runs.
    std::function<void()> atEnd;
    // When the lesson has ended, for one that does not end by leaving its
    // global step or the layer.
    std::function<bool(const std::vector<Seen>&)> ends;
};

inline Run& lessonState() {
    static Run instance;
    return instance;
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

inline bool atLessonsEnd(const Run& state) {
    namespace lib = tutorial_logic::ui::lib;
    namespace steps = tutorial_logic::ui::steps;
    bool began = false;
    for (const Seen& seen : state.seen)
        began = began || seen.step.global == state.lesson;
    if (began && state.ends)
        return state.ends(state.seen);
    return began && (!lib::isInitialised() || steps::getGlobalStep() != state.lesson);
}

inline void noteStep(Run& state) {
    namespace lib = tutorial_logic::ui::lib;
    namespace steps = tutorial_logic::ui::steps;
    if (!lib::isInitialised())
        return;
    const StepInfo now{steps::getGlobalStep(), steps::getLocalStep()};
    if (state.seen.empty() || !(state.seen.back().step == now))
        state.seen.push_back({now, host::testing::headlessFrame()});
}

// Takes the next step of `way` once its screen has stood; true when every
// step is taken.
inline bool takeTheWay(Run& state, const Way& way, size_t& done) {
    if (done == way.taps.size())
        return true;
    const WayTap& tap = way.taps[done];
    BasePage* screen = screenNamed(tap.screen);
    if (!screen || page_manager::isChangingPage() || state.framesInStage < tap.standFrames)
        return false;
    if (!tap.path) {
        tap.instead();
        ++done;
        state.framesInStage = 0;
        return false;
    }
    UIElement* root = tap.fromScreenRoot ? UIElement::getScreen() : screen->getRoot();
    UIElement* element = root ? root->getChildByPath(tap.path) : nullptr;
    if (!element && root)
        element = root->findChild(tap.path);
    if (element) {
        state.pilot->tap(test_support::screenCentre(element), std::string(tap.screen) + " " + tap.path);
        ++done;
        state.framesInStage = 0;
    }
    return false;
}

inline void watchFrame(float dt) {
    Run& state = lessonState();
    // The way starts once the player has entered; it and the lesson go on
    // into battles.
    state.entered = state.entered || gameAPI::context::getMode() == gameAPI::context::Mode::Owner;
    if (!state.entered)
        return;
    ++state.framesInStage;
    state.lastScreen = run_screens::screensShowing();
    state.layerLeft = tutorial_logic::ui::lib::isInitialised();
    switch (state.stage) {
    case Stage::Way:
        if (takeTheWay(state, state.way, state.tapsDone))
            state.moveTo(Stage::Lesson);
        break;
    case Stage::Lesson:
        state.pilot->frame(dt);
        noteStep(state);
        if (state.observe)
            state.observe();
        if (state.pilot->failed()) {
            state.moveTo(Stage::Done);
            std::raise(SIGTERM);
        } else if (!atLessonsEnd(state)) {
            state.framesEnded = 0;
        } else if (++state.framesEnded > 2 * run_stages::kSecond) {
            state.layerGone = !tutorial_logic::ui::lib::isInitialised();
            if (state.atEnd)
                state.atEnd();
            state.moveTo(Stage::Ending);
        }
        break;
    case Stage::Ending:
        // The batch that reports the lesson's end goes out meanwhile, and
        // the player goes on as `after` says.
        if (takeTheWay(state, state.after, state.afterDone) && state.framesInStage > run_stages::kSecond) {
            state.moveTo(Stage::Done);
            std::raise(SIGTERM);
        }
        break;
    case Stage::Done:
        break;
    }
}

using Watch = game_run::FrameWatch<watchFrame>;

// The steps of `global` in the order the run saw them, one "global local"
// a line.
inline std::string stepsOf(const std::vector<Seen>& seen, tutorial_logic::api::GlobalStepType global) {
    std::ostringstream text;
    for (const Seen& entry : seen)
        if (entry.step.global == global)
            text << entry.step.global << " " << entry.step.local << "\n";
    return text.str();
}

// The committed list of steps beside the tests, "tests/VantorApp/lessons/
// NAME.steps"; written anew instead when TOLMAR_UPDATE_GOLDEN is set.
inline std::string committedSteps(const std::string& name, const std::string& played) {
    const std::string path = test_support::sourceDir() + "/tests/VantorApp/lessons/" + name + ".steps";
    if (std::getenv("TOLMAR_UPDATE_GOLDEN"))
        std::ofstream(path) << played;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The run of one lesson: the fixture's frames are not drawn, the pilot
// delivers its touches as the host does a scenario's, and a step that stands
// for 20 s fails the run.
class LessonRun : public game_run::RootRun {
protected:
    int limitSeconds() const override { return 120; }

    void SetUp() override {
        RootRun::SetUp();
        // A counted run goes as fast as it can.
        options.frames = limitSeconds() * run_stages::kSecond;
        options.screenshotsDir.clear();
        options.recordUnsavedFrames = true;
        lessonState() = {};
        usePilot(0.5f);
    }
    // A pilot that does a thing once it has stood `settleSeconds` and fails
    // a step that stands `stuckSeconds`.
    static void usePilot(float settleSeconds, float stuckSeconds = 20.0f) {
        tutorial_pilot::Options pilot = pilot_run::hostRunOptions();
        pilot.settleSeconds = settleSeconds;
        pilot.stuckSeconds = stuckSeconds;
        pilot.dismissals = {{"RewardPopup", ""}};
        lessonState().pilot = std::make_unique<tutorial_pilot::Pilot>(std::move(pilot));
    }
    void TearDown() override {
        lessonState() = {};
        RootRun::TearDown();
    }

    // Plays `way` into the lesson of `global` and through it, with `hooks`
    // that call watchFrame on every frame.
    void play(Way way, tutorial_logic::api::GlobalStepType global,
              const VantorViewController::GameHooks& hooks = Watch::kHooks) {
        lessonState().way = std::move(way);
        lessonState().lesson = global;
        EXPECT_EQ(RootRun::run(hooks), 0);
        ASSERT_FALSE(lessonState().pilot->failed()) << lessonState().pilot->failure();
        ASSERT_EQ(lessonState().stage, Stage::Done)
            << "stopped at stage " << int(lessonState().stage) << " after " << lessonState().tapsDone
            << " taps of the way, on screen " << lessonState().lastScreen
            << (lessonState().layerLeft ? "" : " without the layer") << ", the steps:\n"
            << stepsOf(lessonState().seen, global);
    }
};

} // namespace lesson_way_run
