// The notifications logic (feature type 19): attention markers subscribe to
// a (possibility, id) pair and hear whenever the pair turns active or
// inactive; once a second every watched pair is evaluated again through the
// possibility checker and event 256 ends the pass. Main thread only; the
// game context owns the feature, and the feature owns the subscribers'
// callbacks.
#pragma once

#include "sources/CommonApi/Feature/Feature.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gameAPI::notifications {
// The 154 possibilities markers subscribe to, 0..153.
using Possibility = uint32_t;
inline constexpr Possibility kPossibilitiesCount = 154;
} // namespace gameAPI::notifications

namespace notifications_logic::api {

class NotificationsLogic : public gameAPI::Feature {
public:
    static constexpr gameAPI::Feature::Type kFeatureType = gameAPI::Feature::Type::NotificationsLogic;
    // The id of possibilities that are about no particular object.
    static constexpr uint32_t kNoId = UINT32_MAX;

    // (subscription id, active)
    using Callback = std::function<void(unsigned int subscriptionId, bool active)>;

    // The context's feature; null while the slot holds another occupant.
    static NotificationsLogic* get();
    // Has the context make this feature for type 19 (or, with false, its
    // default again).
    static void registerFeature(bool registered = true);

    Type getType() const override { return kFeatureType; }

    // A new subscription id (counted over the whole process from 1), or 0
    // after a report for an invalid possibility or an empty callback. The
    // callback hears the pair's state at once; a pair watched for the first
    // time is evaluated first, so when it is active a new subscriber hears
    // true twice.
    unsigned int subscribe(gameAPI::notifications::Possibility possibility, Callback callback,
                           uint32_t id = kNoId);
    // An id that names no subscriber changes nothing. Safe inside a
    // subscriber's callback: the removal applies once the callbacks running
    // have returned.
    void unsubscribe(unsigned int subscriptionId);
    // While set every evaluation is false without asking the checker;
    // clearing it takes effect at the next pass.
    void setSuppressed(bool suppressed) { mSuppressed = suppressed; }
    bool isSuppressed() const { return mSuppressed; }

    // The pairs watched now.
    size_t getEntriesCount() const { return mEntries.size(); }

    // One pass of the "Check" timer: nothing while the context is
    // requesting or nothing is watched; otherwise every pair is evaluated and
    // event 256 is sent.
    void _check();

protected:
    bool _load(const proto_vantor::OwnerEnterResponse& response) override;

private:
    struct Subscriber {
        unsigned int subscriptionId = 0;
        Callback callback;
        // Unsubscribed while callbacks ran; erased once they returned.
        bool removed = false;
    };
    struct Entry {
        gameAPI::notifications::Possibility possibility = 0;
        uint32_t id = kNoId;
        bool state = false;
        std::vector<Subscriber> subscribers;
    };

    void _evaluate(size_t entryIndex);
    // Tells one subscriber, unless it was unsubscribed meanwhile; the entry
    // lists may grow during the call, so both are named by index.
    void _notify(size_t entryIndex, size_t subscriberIndex, bool active);
    // Erases what was unsubscribed while callbacks ran.
    void _purgeRemoved();

    std::vector<Entry> mEntries;
    bool mSuppressed = false;
    // Callbacks running now (a callback may subscribe, which calls again).
    int mCallbacksRunning = 0;
    bool mHasRemoved = false;
};

} // namespace notifications_logic::api
