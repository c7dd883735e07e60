// The least of the summon event (feature type 12) that the summon logics and
// the rewards logic feed and the events list reads: while it runs, each
// received unit adds the points of its tier from the event's config to a
// total; the seconds to its end and its banner. Main thread only; the context
// owns the feature.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Features/feature_standins.h"

#include <cstdint>
#include <string>
#include <utility>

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
    uint32_t getSecondsLeft() const { return mSecondsLeft; }
    void setSecondsLeft(uint32_t seconds) { mSecondsLeft = seconds; }
    // The name of the banner's material; empty before it is downloaded.
    const std::string& getBanner() const { return mBanner; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

private:
    bool mRunning = false;
    uint64_t mPoints = 0;
    uint32_t mSecondsLeft = 0;
    std::string mBanner;
};

// The running summon event; null when none runs.
SummonEvent* getSummonEvent();

} // namespace summon_event::api
