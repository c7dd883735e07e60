// The least of the campaign's UI helpers that the HUD and the war base read:
// the localized name of a difficulty and the numbers shown for stages and
// missions. Main thread only; the text returned is the caller's.
#pragma once

#include <string>

namespace campaign::ui::lib {

// The difficulty counted from 1; "IDS_CAMPAIGN_DIFFICULTY_<d>" localized.
std::string getDifficultyName(unsigned difficulty);
// The number shown for a zero-based stage, mission or level index: index + 1.
unsigned int toDisplayNumber(unsigned int index);
// The number shown for a mission of a stage: mission index + 1, whatever the
// stage.
unsigned int toDisplayNumber(unsigned int stage, unsigned int mission);

} // namespace campaign::ui::lib
