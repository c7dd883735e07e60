// The tutorial's analytics: each local step as it runs (with the first step
// of a save, marked in the analytics' part of the save, and the completion
// once per save), and the lessons' points (engine events 280 to 291) as the
// pages send them. Main thread only.
#pragma once

namespace tutorial_logic::api::analytics {

// Follows the events 279 to 291, or stops following them.
void install(bool install = true);

// Reports the current step as a local step's change does: the tutorial's
// end is no step of its own, and past it only the completion is told.
void reportStep();

} // namespace tutorial_logic::api::analytics
