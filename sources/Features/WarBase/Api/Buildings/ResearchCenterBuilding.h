// The research center: whether a parameter research may rise, raising it
// (its price spent, the action recorded, the quests told) and the badge test
// of the mode map. Main thread only; the war base owns the building.
#pragma once

#include "sources/CommonApi/ParameterResearch/ParameterResearch.h"
#include "sources/Features/WarBase/Api/Buildings/Building.h"

namespace war_base::api {

class ResearchCenterBuilding : public Building {
public:
    enum ResearchCode : int {
        ResearchOk = 0,
        ResearchMaxLevel = 1,
        ResearchLowCenterLevel = 2,
        ResearchNotEnoughResources = 3,
        ResearchNoConfig = 4,
        ResearchBelowMinLevel = 5,
    };

    Type getType() const override { return Type::ResearchCenter; }

    ResearchCode canUpgradeResearch(const gameAPI::ParameterResearch::Info& key, unsigned int minLevel) const;
    gameAPI::Resources getUpgradeResearchPrice(const gameAPI::ParameterResearch::Info& key) const;
    bool upgradeResearch(const gameAPI::ParameterResearch::Info& key);
    bool hasAvailableResearch() const;
};

} // namespace war_base::api
