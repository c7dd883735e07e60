// The campaign's small UI helpers that its pages, the HUD and the war base
// share: the numbers shown for stages and missions, the names of difficulty
// levels and the region packs of the countries. Main thread only; the texts
// returned are the caller's.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"

#include <string>
#include <vector>

namespace campaign::ui::lib {

// Levels 1 to 4: "IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_<d>" localized;
// any other level "IDS_CAMPAIGN_NEW_DIFFICULTY_DIFFICULTY_COMMON" with
// "&number" = level - 4.
std::string getDifficultyName(unsigned difficulty);
// The numbers shown for a zero-based stage, mission or level index: index + 1.
unsigned int toDisplayNumber(unsigned int index);
unsigned int toDisplayStageNumber(unsigned int stageIndex);
// Mission index + 1, whatever the country.
unsigned int toDisplayNumber(unsigned int stage, unsigned int mission);
unsigned int toDisplayMissionNumber(gameAPI::Country country, unsigned int mission);
// "region_<country>"; empty for a country without a name (48).
std::string getRegionPackName(gameAPI::Country country);
// The region packs of countries 0 to 47 in order.
std::vector<std::string> getAllRegionPackNames();

} // namespace campaign::ui::lib
