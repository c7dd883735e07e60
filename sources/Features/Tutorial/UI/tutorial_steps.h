// The tutorial's conductor: it moves between lessons, runs one local step at
// a time on request of the pages, starts and finishes mini tutorials, and
// turns a step that cannot run into an orderly abandon of the tutorial.
// Main thread only; the state is the tutorial feature's.
#pragma once

#include "sources/Features/Tutorial/Api/tutorial_step.h"

#include <functional>
#include <span>

namespace tutorial_logic::ui::steps {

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
