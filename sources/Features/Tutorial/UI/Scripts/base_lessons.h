// The rows of the base lessons after the opening battles: the unit upgrade,
// the sandbox's opening and the sandbox, the summon and the boss battle.
// Any thread; the rows are the caller's.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <vector>

namespace tutorial_logic::ui::scripts {

std::vector<Row> baseLessonRows();

} // namespace tutorial_logic::ui::scripts
