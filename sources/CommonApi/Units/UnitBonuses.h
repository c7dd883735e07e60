// The bonuses of a unit that is not the player's own: league bonus,
// researches and the power compensation multiplier of an enemy squad, another
// player's profile or a campaign opponent. Main thread only; a record is
// shared by its creator's units, which only observe it.
#pragma once

#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"

#include <memory>

namespace proto_vantor {
class AlienProfile;
}

namespace gameAPI {

class UnitBonuses {
public:
    // Percent by which hp, dps and dps_secondary rise.
    float leagueBonus = 0;
    ParameterResearches researches;
    // Main attributes v become v + v * paramsMultipliers.
    float paramsMultipliers = 0;
    // Kept for the battle code.
    float researchShare = 1;

    static std::shared_ptr<UnitBonuses> create();
    // League bonus from the profile's league factor (1.05 gives 5) and only
    // the researches the profile lists.
    static std::shared_ptr<UnitBonuses> createFromAlienProfile(const proto_vantor::AlienProfile& profile);
    // A negative multiplier is reported and stays 0.
    static std::shared_ptr<UnitBonuses> createWithMultipliers(float multiplier, float share);
};

} // namespace gameAPI
