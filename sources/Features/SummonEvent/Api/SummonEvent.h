// The least of the summon event (feature type 12) that the summon logics and
// the rewards logic feed: while it runs, each received unit adds the points
// of its tier from the event's config to a total. Main thread only; the
// context owns the feature.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Features/feature_standins.h"

#include <cstdint>

namespace summon_event::api {

class SummonEvent : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::SummonEvent, 2,
                                                            proto_vantor::FeatureEnum(0)> {
public:
    // Null while the slot holds another occupant.
    static SummonEvent* get();
    // Has the context make this feature for its type (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    // Not running at first.
    bool isRunning() const { return mRunning; }
    void setRunning(bool running) { mRunning = running; }
    // Adds "points" of the "events_summon_event" config for the tier's name.
    void addUnitPoints(gameAPI::Unit::Tier tier);
    uint64_t getPoints() const { return mPoints; }

private:
    bool mRunning = false;
    uint64_t mPoints = 0;
};

// The running summon event; null when none runs.
SummonEvent* getSummonEvent();

} // namespace summon_event::api
