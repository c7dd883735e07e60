// The least of the campaign's UI helpers that the HUD reads: the localized
// name of a difficulty. Main thread only; the text returned is the caller's.
#pragma once

#include <string>

namespace campaign::ui::lib {

// The difficulty counted from 1; "IDS_CAMPAIGN_DIFFICULTY_<d>" localized.
std::string getDifficultyName(unsigned difficulty);

} // namespace campaign::ui::lib
