// The tutorial's conductor: it starts the tutorial when the game is entered,
// moves between lessons, runs one local step at a time on request of the
// pages, starts and finishes mini tutorials, and turns a step that cannot
// run into an orderly abandon of the tutorial. Main thread only; the state
// is the tutorial feature's, the pages looked up belong to the page manager.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <functional>
#include <span>

class Page;
class UIElement;

namespace tutorial_logic::ui::steps {

// What the conductor asks of the features above the tutorial, installed by
// the game root; a missing answer is false and a missing action does nothing.
struct FeatureHooks {
    // The player holds at least `amount` of a resource type.
    std::function<bool(int resourceType, uint64_t amount)> hasResources;
    // The notifications logic holds its answers back while the tutorial runs.
    std::function<void(bool suppressed)> setNotificationsSuppressed;
    // The single arena's gate for its leagues popup, and the main popup's
    // tutorial flag.
    std::function<bool()> singleArenaLeaguesGate;
    std::function<bool()> singleArenaMainPopupMark;
    // A unit of the player's inventory can be promoted now.
    std::function<bool()> canPromoteAUnit;
    // The periodic event's gate.
    std::function<bool()> periodicEventGate;
};
// Empty hooks uninstall.
void setFeatureHooks(FeatureHooks hooks);

// The game (context mode 0) is entered, before its first page is chosen:
// the current lesson starts, or a completed tutorial stops, or the
// configured force skip abandons it and restarts the game. The lesson is
// sent as completed at the first entry since the last stop and whenever it
// is not the step last sent since then, so the way back from a battle sends
// nothing new.
void onEnterGame();
// Whether the tutorial config skips the tutorial at the entry
// ("tutorial_force_skip").
bool isForceSkipConfigured();
// The layer goes, the highlighted control and the steps sent are
// forgotten, the notifications answer again.
void stop();
// A page or popup of that name is about to open: the mini tutorial it
// leads into starts when it is not done.
void tryStartMiniTutorial(const char* pageName);

// The control the scripts raised above the shade (held weakly), or null.
void setHighlighted(UIElement* element);
UIElement* getHighlighted();

// The page as the tutorial variant T, or null; with `check` a page of
// another class is reported.
void reportInvalidPage();
template <class T> T* getPage(Page* page, bool check) {
    T* variant = dynamic_cast<T*>(page);
    if (!variant && check)
        reportInvalidPage();
    return variant;
}

// The feature's steps; 27 and 0 without the feature.
api::GlobalStepType getGlobalStep();
uint32_t getLocalStep();

// The feature moves to `step` (sent as completed when `report`), its local
// step to the variant's first; nothing without the feature.
void startGlobalStep(api::GlobalStepType step, bool report);
// The step is sent at once and again with the next batch, then started.
void goToGlobalStep(api::GlobalStepType step);

// Runs a moment of the current lesson. False, and nothing changes, for
// another global step, a local step of another gameplay variant or one not
// beyond the current. Otherwise the local step moves on and its script runs;
// a script that could not run abandons the tutorial on the next pass of
// frame queue 9, and the answer is true.
bool step(const StepInfo& info);
// The first of the moments that runs; false when none does.
bool tryStep(std::span<const StepInfo> infos);
// Runs the current moment again (local step 1 after a report at 0).
bool repeatStep();

// Starts a mini tutorial's own global step; the main lesson waits in the
// feature's previous step.
void startMiniTutorial(api::MiniTutorialType kind);
// Completes the current mini tutorial and resumes the main lesson unless the
// tutorial is completed.
void finishMiniTutorial();

// The hint lessons' check of the player's arrangement for their global step,
// which those lessons install; nothing without one.
using ArrangementCheck = std::function<void(api::GlobalStepType step)>;
void setArrangementCheck(ArrangementCheck check);
void checkArrangement(api::GlobalStepType step);

namespace testing {
// Forgets that the run already abandoned the tutorial once.
void forgetAbandon();
} // namespace testing

} // namespace tutorial_logic::ui::steps
