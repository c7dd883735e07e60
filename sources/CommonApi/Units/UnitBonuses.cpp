#include "sources/CommonApi/Units/UnitBonuses.h"

#include "sources/Context/Protocol/Proto/alien_profile.pb.h"

#include <cmath>

namespace gameAPI {

std::shared_ptr<UnitBonuses> UnitBonuses::create() {
    return std::make_shared<UnitBonuses>();
}

std::shared_ptr<UnitBonuses> UnitBonuses::createFromAlienProfile(const proto_vantor::AlienProfile& profile) {
    std::shared_ptr<UnitBonuses> bonuses = create();
    const double factor = profile.single_arena_league_bonus();
    if (factor > 1)
        bonuses->leagueBonus = static_cast<float>(std::round((factor - 1) * 100));
    bonuses->researches.load(profile.parameter_researches(), true);
    return bonuses;
}

std::shared_ptr<UnitBonuses> UnitBonuses::createWithMultipliers(float multiplier, float share) {
    std::shared_ptr<UnitBonuses> bonuses = create();
    const float paramsMultipliers = multiplier;
    if (TOLMAR_SOFT_ASSERT(paramsMultipliers >= .0f))
        bonuses->paramsMultipliers = paramsMultipliers;
    bonuses->researchShare = share;
    return bonuses;
}

} // namespace gameAPI
