// A run of the game in which the tutorial pilot plays the lessons from a
// fixture owner until the tutorial reaches a step: every local step
// the tutorial takes (event 279) is kept as a line "global local name", the
// run stops itself a moment after the goal so the last owner actions reach
// the server, and a stuck step ends it with the pilot's dump. The lines and
// the `complete_tutorial_step` values the server received compare with a
// committed list beside the tests (TOLMAR_UPDATE_GOLDEN=1 rewrites it). Main
// thread of the run.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "sources/Context/Features/neighbour_features.h"
#include "sources/Context/context.h"
#include "sources/Features/Tutorial/UI/tutorial_steps.h"
#include "sources/Features/Tutorial/UI/tutorial_ui_library.h"
#include "tests/VantorApp/kru_page_run.h"
#include "tests/VantorApp/pilot_run.h"
#include "tests/VantorApp/root_run.h"
#include "tests/VantorApp/run_stages.h"
#include "tests/support/base/base64_text.h"
#include "tests/support/base/paths.h"
#include "tests/support/game/tutorial_pilot.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace lesson_run {

namespace api = tutorial_logic::api;

constexpr unsigned short kLocalStepChanged = 279;
// The runs' fixed step.
constexpr float kFrameSeconds = 0.05f;
// After the goal, time for the owner actions' batch to go out and be answered.
constexpr int kFramesAfterGoal = 3 * run_stages::kSecond;

struct Run {
    // The run ends once the tutorial stands at or past this local step of its
    // global step.
    tutorial_logic::ui::steps::StepInfo goal;
    std::unique_ptr<tutorial_pilot::Pilot> pilot;
    std::unique_ptr<event::SmartListener> listener;
    std::vector<std::string> steps;
    // The host's frame of each step.
    std::vector<long> stepFrames;
    // Each tap of the pilot: its frame and where the tutorial's hand stood
    // (empty without a hand).
    struct Tap {
        long frame = 0;
        tutorial_logic::ui::lib::RectF hand;
    };
    std::vector<Tap> taps;
    // Called each frame of a ready context before the pilot looks.
    void (*onFrame)() = nullptr;
    long goalFrame = -1;
    long frame = 0;
};

inline Run& current() {
    static Run run;
    return run;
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

// The frame's time goes to the pilot whatever the game's clock does: a
// paused battle stops the time the game's handlers are given.
inline void watchFrame(float) {
    Run& run = current();
    ++run.frame;
    if (run.goalFrame >= 0) {
        if (run.frame - run.goalFrame >= kFramesAfterGoal)
            std::raise(SIGTERM);
        return;
    }
    // Until the owner's enter has loaded the tutorial; its battles run in
    // the attack mode.
    if (!gameAPI::context::isReady())
        return;
    if (run.onFrame)
        run.onFrame();
    const api::TutorialLogic* tutorial = api::TutorialLogic::get();
    if (tutorial && tutorial->getGlobalStep() == run.goal.global &&
        uint32_t(tutorial->getLocalStep()) >= run.goal.local) {
        run.goalFrame = run.frame;
        return;
    }
    const size_t touched = run.pilot->touches().size();
    run.pilot->frame(kFrameSeconds);
    if (run.pilot->touches().size() > touched && run.pilot->touches()[touched].kind == 0) {
        const UIElement* layer = tutorial_logic::ui::lib::testing::root();
        const UIElement* hand = layer ? layer->findChild("Hand") : nullptr;
        run.taps.push_back({host::testing::headlessFrame(), tutorial_logic::ui::lib::getRect(hand)});
    }
    if (run.pilot->failed())
        std::raise(SIGTERM);
}

// The host's frame at which the tutorial first took `step` ("global local"),
// or -1.
inline long frameOf(const std::string& step) {
    const Run& run = current();
    for (size_t i = 0; i < run.steps.size(); ++i)
        if (run.steps[i].rfind(step + " ", 0) == 0)
            return run.stepFrames[i];
    return -1;
}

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

// The popups the lessons open without pointing at them, and where a player
// taps them away.
inline std::vector<tutorial_pilot::Dismissal> lessonDismissals() {
    return {{"NewUnitPopup", ""},
            {"RewardPopup", ""},
            {"UnitsJournalPopup", ""},
            {"CampaignSlidesPopup", ""},
            {"ProfileNewLevelPopup", ""}};
}

// The bundle's onboarding config (52) with the attack button going straight
// to the campaign page through the first country, as the lessons' players
// are served it.
inline std::string onboardingWithCampaignAttack() {
    std::ifstream in(test_support::sourceDir() + "/data/configs/game/simplified_onboarding.plist",
                     std::ios::binary);
    std::string plist{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t body = plist.find("<dict>");
    EXPECT_NE(body, std::string::npos);
    if (body != std::string::npos)
        plist.insert(body + 6, "<key>attack_button_opens_briefing_before_mission</key><dict><key>stage</key>"
                               "<integer>2</integer><key>mission</key><integer>0</integer></dict>");
    return plist;
}

// The `complete_tutorial_step` values of the owner actions, in order.
inline std::vector<std::string> completedSteps(const std::vector<std::string>& actions) {
    static const std::regex step(R"(complete_tutorial_step \{\s*step: (\d+))");
    std::vector<std::string> values;
    for (const std::string& text : actions)
        for (auto it = std::sregex_iterator(text.begin(), text.end(), step); it != std::sregex_iterator();
             ++it)
            values.push_back((*it)[1]);
    return values;
}

// The run's record as the committed list writes it.
inline std::string recordText(const std::vector<std::string>& steps, const std::vector<std::string>& sent) {
    std::string text = "# local steps: global local name\n";
    for (const std::string& line : steps)
        text += line + "\n";
    text += "# complete_tutorial_step\n";
    for (const std::string& value : sent)
        text += value + "\n";
    return text;
}

// Compares `text` with tests/VantorApp/lessons/<name>, or writes it there
// when goldens are being rewritten.
inline void expectCommitted(const std::string& name, const std::string& text) {
    const std::string path = test_support::sourceDir() + "/tests/VantorApp/lessons/" + name;
    if (const char* update = std::getenv("TOLMAR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path) << text;
        return;
    }
    std::ifstream in(path);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(text, committed.str()) << path;
}

} // namespace lesson_run
