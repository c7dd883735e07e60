// The performer that draws the lessons' operations with the tutorial layer
// and moves the lessons with the conductor: targets are found through the
// scripts' named look-ups, pages' own operations through their actions. The
// game root installs it with the widgets. Main thread only; it holds no
// state of its own.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

namespace tutorial_logic::ui::widgets {

class ScriptPerformer final : public scripts::Performer {
public:
    // False when the operation's target is missing (and it is not optional),
    // no element is remembered for NeedRemembered, or a step or action
    // refuses.
    bool perform(const scripts::Operation& operation) override;
};

// The one performer the game root installs.
ScriptPerformer& scriptPerformer();

} // namespace tutorial_logic::ui::widgets
