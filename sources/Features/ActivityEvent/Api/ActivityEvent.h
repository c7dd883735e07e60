// The least of the activity events (feature types 30 and 31) that the
// rewards logic and the events list ask: whether each runs, its collection
// phase, the seconds to its end and to its collection deadline, its banner,
// and the event's points per rewarded activity from its config. Main thread
// only; the game context owns the features.
#pragma once

#include "sources/CommonApi/Rewards/Reward.h"
#include "sources/Context/Features/feature_standins.h"

#include <cstdint>
#include <string>
#include <utility>

namespace activity_event::api {

// What either event shows in the events list.
class ActivityEventState {
public:
    // An event with its data loaded that has not finished; none at first.
    bool isRunning() const { return mRunning; }
    void setRunning(bool running) { mRunning = running; }
    // The end has passed while the collection deadline lies ahead.
    bool isCollectionPhase() const { return mCollectionPhase; }
    void setCollectionPhase(bool collecting) { mCollectionPhase = collecting; }
    uint32_t getSecondsToEnd() const { return mSecondsToEnd; }
    void setSecondsToEnd(uint32_t seconds) { mSecondsToEnd = seconds; }
    uint32_t getSecondsToCollectDeadline() const { return mSecondsToCollect; }
    void setSecondsToCollectDeadline(uint32_t seconds) { mSecondsToCollect = seconds; }
    // The name of the banner's material; empty before it is downloaded.
    const std::string& getBanner() const { return mBanner; }
    void setBanner(std::string banner) { mBanner = std::move(banner); }

private:
    bool mRunning = false;
    bool mCollectionPhase = false;
    uint32_t mSecondsToEnd = 0;
    uint32_t mSecondsToCollect = 0;
    std::string mBanner;
};

class ActivityEvent : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::ActivityEvent, 2,
                                                              proto_vantor::FeatureEnum(11)>,
                      public ActivityEventState {
public:
    // Null while the slot holds another occupant.
    static ActivityEvent* get();
    // Has the context make this feature for its type (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    // "activity_points" of the event's config for the kind's name; 0 when
    // absent, and after a report for a kind that is no activity.
    uint64_t getActivityPoints(gameAPI::RewardedActivityType kind) const;
};

class ActivityEventSummon
    : public gameAPI::standin::StandInFeature<gameAPI::Feature::Type::ActivityEventSummon, 2,
                                              proto_vantor::FeatureEnum(17)>,
      public ActivityEventState {
public:
    static ActivityEventSummon* get();
    static void registerFeature(bool registered = true);
};

} // namespace activity_event::api
