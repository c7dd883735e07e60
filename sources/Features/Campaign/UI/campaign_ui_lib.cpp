#include "sources/Features/Campaign/UI/campaign_ui_lib.h"

#include "sources/Tools/UI/ui_tools.h"

namespace campaign::ui::lib {

std::string getDifficultyName(unsigned difficulty) {
    const std::string key = "IDS_CAMPAIGN_DIFFICULTY_" + std::to_string(difficulty);
    return ui_tools::localize(key.c_str());
}

unsigned int toDisplayNumber(unsigned int index) {
    return index + 1;
}

unsigned int toDisplayNumber(unsigned int, unsigned int mission) {
    return mission + 1;
}

} // namespace campaign::ui::lib
