// What the download library reads of other game modules to know every pack the
// game may need and the order to fetch them in: installed at start-up by those
// modules (pages, campaign, units, battle views, player profile).
// Main thread only; the library copies nothing it is given back to them.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"

#include <functional>
#include <vector>

namespace downloader::ui::lib {

struct CampaignFacts {
    int currentCountry = 0;
    int currentMission = 0;
    // For every mission of the campaign, the unit kinds of its enemy squad and
    // then of its reward.
    std::vector<std::vector<int>> missionUnitKinds;
};

struct PackSources {
    // The packs every registered page declares it needs.
    std::function<std::vector<String>()> pagePrerequisites;
    // The region name of a campaign country (0..47), empty when unknown.
    std::function<String(int country)> regionName;
    // False without the Campaign feature.
    std::function<bool(CampaignFacts& facts)> campaign;
    // The packs a unit kind's views need.
    std::function<std::vector<String>(int unitKind)> unitPacks;
    // The name of a unit kind's unit class.
    std::function<String(int unitKind)> unitClassName;
    // The player's gameplay type (1 QOR, 2 ZUL, 3 VYX); 0 without a profile.
    std::function<int()> gameplayType;
    // The packs of a battle mode by gameplay type.
    std::function<std::vector<String>(int gameplayType)> modePacks;
    // The optional packs of the battlefield views and battle effects.
    std::function<std::vector<String>()> battleOptionalPacks;
};

// Missing entries answer nothing. The campaign order kept between calls of
// getPackPriority starts over.
void setPackSources(PackSources sources);

} // namespace downloader::ui::lib
