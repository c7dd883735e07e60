// The summon points of one summon kind: every summoned item earns one, and a
// set number of them pays for a summon of a set rarity. Main thread only;
// owned by its summon logic.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"
#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>

namespace proto_vantor {
class Summon;
} // namespace proto_vantor

namespace proto_vantor::summon {
class CommandersSummon;
} // namespace proto_vantor::summon

namespace gameAPI {

class SummonByPoints {
public:
    // Units and commanders read "summon_req" and "summon_rarity" of their
    // summon config; a type of 40 or more is reported.
    void init(Feature::Type type);
    void load(Feature::Type type, const proto_vantor::Summon& summon);
    void load(Feature::Type type, const proto_vantor::summon::CommandersSummon& summon);

    void addPoints(uint32_t points);
    uint32_t getPoints() const { return mPoints; }
    uint32_t getRequiredPoints() const { return mRequiredPoints; }
    Unit::Tier getRarity() const { return mRarity; }
    // 0, and no summon possible, while no requirement is set.
    uint32_t getAvailableSummons() const;
    bool canSummon(uint32_t count) const;
    // Nothing when the points do not cover `count` summons.
    void spend(uint32_t count);

    Feature::Type getFeatureType() const { return mFeatureType; }
    bool isInited() const { return mInited; }

private:
    void loadPoints(Feature::Type type, uint32_t points);

    Feature::Type mFeatureType = Feature::Type::Num;
    bool mInited = false;
    uint32_t mPoints = 0;
    uint32_t mRequiredPoints = 0;
    Unit::Tier mRarity = Unit::Tier::Num;
};

} // namespace gameAPI
