// The least of the summon event (feature type 12) that the summon logics
// feed: no event runs, so the getter answers null. Main thread only; the
// context would own the feature.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

namespace summon_event::api {

class SummonEvent {
public:
    // While the event runs, its total grows by the points of the unit tier.
    void addUnitPoints(gameAPI::Unit::Tier tier);
};

// Null: the summon event never runs here.
SummonEvent* getSummonEvent();

} // namespace summon_event::api
