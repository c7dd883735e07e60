#include "sources/Features/Campaign/UI/campaign_ui_lib.h"

#include "sources/Tools/UI/ui_tools.h"

namespace campaign::ui::lib {

namespace {
constexpr unsigned kNamedDifficulties = 4;
}

std::string getDifficultyName(unsigned difficulty) {
    if (difficulty >= 1 && difficulty <= kNamedDifficulties) {
        const std::string key = "IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_" + std::to_string(difficulty);
        return ui_tools::localize(key.c_str());
    }
    return ui_tools::localizeWithParams(
        "IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_COMMON",
        {{"&number", std::to_string(difficulty - kNamedDifficulties), {}, false}});
}

unsigned int toDisplayNumber(unsigned int index) {
    return index + 1;
}

unsigned int toDisplayStageNumber(unsigned int stageIndex) {
    return stageIndex + 1;
}

unsigned int toDisplayNumber(unsigned int, unsigned int mission) {
    return mission + 1;
}

unsigned int toDisplayMissionNumber(gameAPI::Country, unsigned int mission) {
    return mission + 1;
}

std::string getRegionPackName(gameAPI::Country country) {
    if (country >= gameAPI::Country::Num)
        return {};
    const char* name = gameAPI::countryToString(country);
    return name && *name ? std::string("region_") + name : std::string();
}

std::vector<std::string> getAllRegionPackNames() {
    std::vector<std::string> names;
    for (int country = 0; country < int(gameAPI::Country::Num); ++country) {
        std::string name = getRegionPackName(gameAPI::Country(country));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

} // namespace campaign::ui::lib
