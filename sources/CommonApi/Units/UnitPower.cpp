#include "sources/CommonApi/Equip/Equip.h"

#include "sources/CommonApi/Medal/Medal.h"
#include "sources/CommonApi/ParameterResearch/ParameterResearches.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/CommonApi/Units/power_calc.h"
#include "sources/CommonApi/Units/power_revision.h"
#include "sources/CommonApi/saturating.h"

#include <limits>

namespace gameAPI {

uint32_t Unit::calcPower(Name name, Tier tier, uint32_t level, const ParameterResearches& researches,
                         const String& statsSuffix, float leagueBonus, float paramsMultiplier) {
    return power_calc::getUnitPower(name, tier, level, researches, statsSuffix, leagueBonus,
                                    paramsMultiplier);
}

uint32_t Unit::getPower(uint32_t level, Tier tier) const {
    if (level == 0)
        level = mLevel;
    if (tier >= Tier::Num || tier < Tier::Common)
        tier = mTier;
    // Only the owner's units: another's read bonuses records anyone may
    // change, and simulated battles read them on their worker. Tutorial
    // stats are read live, as the calculator never caches them.
    if (!mIsOwnerUnit || level != mLevel || tier != mTier || !mStatsSuffix.empty())
        return _computePower(level, tier);
    const uint64_t stamp = power_revision::current();
    if (mPowerStamp != stamp) {
        mPower = _computePower(level, tier);
        mPowerStamp = stamp;
    }
    return mPower;
}

uint32_t Unit::_computePower(uint32_t level, Tier tier) const {
    const AppliedBonuses applied = _appliedBonuses();
    uint32_t power = calcPower(mName, tier, level, *applied.researches, mStatsSuffix, applied.leagueBonus,
                               applied.paramsMultiplier);
    for (int slot = 0; slot < static_cast<int>(EquipSlot::Num); ++slot)
        if (const std::shared_ptr<Equip> equip = getEquip(static_cast<EquipSlot>(slot)))
            power = gameAPI::saturating::add(power, equip->getPower(applied.leagueBonus));
    for (int slot = 0; slot < static_cast<int>(MedalSlot::Num); ++slot)
        if (const std::shared_ptr<Medal> medal = getMedal(static_cast<MedalSlot>(slot)))
            power = gameAPI::saturating::add(power, medal->getPower(applied.leagueBonus));
    return power;
}

uint32_t Equip::Info::getPower(float leagueBonus) const {
    return power_calc::getEquipPower(*this, leagueBonus);
}

uint32_t Equip::getPower(float leagueBonus) const {
    return mInfo.getPower(leagueBonus);
}

uint32_t Medal::Info::getPower(float leagueBonus) const {
    return power_calc::getMedalPower(*this, leagueBonus);
}

uint32_t Medal::getPower(float leagueBonus) const {
    return mInfo.getPower(leagueBonus);
}

} // namespace gameAPI
