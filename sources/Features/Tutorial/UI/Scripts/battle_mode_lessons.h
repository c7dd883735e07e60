// The battle lessons' rows of the QOR, ZUL and VYX players: the QOR moments
// of the second, third and fourth battles and the ZUL and VYX moments of the
// fourth. Plain data.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <vector>

namespace tutorial_logic::ui::scripts {

std::vector<Row> battleModeLessonRows();

} // namespace tutorial_logic::ui::scripts
