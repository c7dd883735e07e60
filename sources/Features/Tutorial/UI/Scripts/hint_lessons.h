// The rows of the hint lessons after the war base (14 to 19) and of the mini
// tutorials of promotion, the periodic event, idle quests, the single arena
// and a new campaign difficulty (21 to 24 and 26). Plain data.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <vector>

namespace tutorial_logic::ui::scripts {

// The last local step each of these lessons scripts; every local step from 0
// up to it has a row.
struct LessonRange {
    api::GlobalStepType global;
    uint32_t lastLocal;
};
std::vector<LessonRange> hintLessonRanges();

std::vector<Row> hintLessonRows();

} // namespace tutorial_logic::ui::scripts
