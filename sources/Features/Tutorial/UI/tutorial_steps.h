// How the tutorial's conductor moves between lessons: a global step starts at
// the first local step of the player's gameplay variant, and a finished
// lesson hands over to the next with the server told at once. Main thread
// only; the state is the tutorial feature's.
#pragma once

#include "sources/Context/Features/neighbour_features.h"

namespace tutorial_logic::ui::steps {

// The feature moves to `step` (sent as completed when `report`), its local
// step to the variant's first; nothing without the feature.
void startGlobalStep(api::GlobalStepType step, bool report);
// The step is sent at once and again with the next batch, then started.
void goToGlobalStep(api::GlobalStepType step);

} // namespace tutorial_logic::ui::steps
