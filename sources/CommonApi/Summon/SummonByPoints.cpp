#include "sources/CommonApi/Summon/SummonByPoints.h"

#include "TolmarEngine/native/common/config_key_report.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/CommonApi/Summon/summon_config.h"
#include "sources/Context/Protocol/Proto/summon.pb.h"
#include "sources/Context/Protocol/Proto/units.pb.h"

#include <algorithm>
#include <limits>

namespace gameAPI {

void SummonByPoints::init(Feature::Type type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(Feature::Type::Num)) {
        TOLMAR_SOFT_ASSERT(!"Empty feature type");
        return;
    }
    if (type == Feature::Type::UnitsLogic || type == Feature::Type::CommandersLogic) {
        // A kind without a requirement has no summons by points.
        const config::OptionalKeys optional;
        const plist::Elem summonConfig = summon_config::getSummonConfig(type);
        mRequiredPoints = static_cast<uint32_t>(std::max(summonConfig.getElem("summon_req").getInt(0), 0));
        const plist::Elem rarity = summonConfig.getElem("summon_rarity");
        mRarity = rarity.isValid() ? Unit::tierFromString(rarity.getString()) : Unit::Tier::Num;
    }
    mFeatureType = type;
    mInited = true;
}

void SummonByPoints::loadPoints(Feature::Type type, uint32_t points) {
    init(type);
    if (!mInited) {
        TOLMAR_SOFT_ASSERT(!"First needs to init from the config");
        return;
    }
    mPoints = points;
}

void SummonByPoints::load(Feature::Type type, const proto_vantor::Summon& summon) {
    loadPoints(type, summon.points());
}

void SummonByPoints::load(Feature::Type type, const proto_vantor::summon::CommandersSummon& summon) {
    loadPoints(type, summon.points());
}

void SummonByPoints::addPoints(uint32_t points) {
    mPoints = static_cast<uint32_t>(
        std::min<uint64_t>(static_cast<uint64_t>(mPoints) + points, std::numeric_limits<uint32_t>::max()));
}

uint32_t SummonByPoints::getAvailableSummons() const {
    if (mRequiredPoints == 0)
        return 0;
    // Single precision, as the server counts.
    const float summons = static_cast<float>(mPoints) / static_cast<float>(mRequiredPoints);
    // The float of the largest count rounds up past what 32 bits hold.
    return summons >= 4294967295.0f ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(summons);
}

bool SummonByPoints::canSummon(uint32_t count) const {
    return mRequiredPoints > 0 && mPoints >= static_cast<uint64_t>(count) * mRequiredPoints;
}

void SummonByPoints::spend(uint32_t count) {
    const uint64_t cost = static_cast<uint64_t>(count) * mRequiredPoints;
    if (mPoints >= cost)
        mPoints -= static_cast<uint32_t>(cost);
}

} // namespace gameAPI
