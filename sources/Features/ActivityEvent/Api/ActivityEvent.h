// The least of the activity events (feature types 30 and 31) that the
// rewards logic asks: whether each runs, and the event's points per rewarded
// activity from its config. Main thread only; the game context owns the
// features.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/feature_standins.h"

#include <cstdint>

namespace activity_event::api {

class ActivityEvent : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::ActivityEvent, 2,
                                                              proto_vantor::FeatureEnum(11)> {
public:
    // Null while the slot holds another occupant.
    static ActivityEvent* get();
    // Has the context make this feature for its type (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    // An event with its data loaded that has not finished; none at first.
    bool isRunning() const { return mRunning; }
    void setRunning(bool running) { mRunning = running; }
    // "activity_points" of the event's config for the kind's name; 0 when
    // absent, and after a report for a kind that is no activity.
    uint64_t getActivityPoints(gameAPI::RewardedActivityType kind) const;

private:
    bool mRunning = false;
};

class ActivityEventSummon
    : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::ActivityEventSummon, 2,
                                              proto_vantor::FeatureEnum(17)> {
public:
    static ActivityEventSummon* get();
    static void registerFeature(bool registered = true);

    bool isRunning() const { return mRunning; }
    void setRunning(bool running) { mRunning = running; }

private:
    bool mRunning = false;
};

} // namespace activity_event::api
