// The rows of the four opening battle lessons as the KRU page plays them.
// Plain data.
#pragma once

#include "sources/Features/Tutorial/UI/tutorial_scripts.h"

#include <vector>

namespace tutorial_logic::ui::scripts {

std::vector<Row> battleLessonRows();

} // namespace tutorial_logic::ui::scripts
