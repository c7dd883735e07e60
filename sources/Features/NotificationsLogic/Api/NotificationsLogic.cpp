#include "sources/Features/NotificationsLogic/Api/NotificationsLogic.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Context/Features/feature_table.h"
#include "sources/Context/context.h"
#include "sources/Context/game_event_ids.h"
#include "sources/Features/NotificationsLogic/Api/possibility_checker.h"

#include <algorithm>
#include <utility>

namespace notifications_logic::api {
namespace {

using gameAPI::notifications::kPossibilitiesCount;

// Shared by every feature object: the context makes a new one at each full
// enter, and an id must never name two subscriptions.
unsigned int gLastSubscriptionId = 0;

} // namespace

NotificationsLogic* NotificationsLogic::get() {
    // Null for an empty slot or another class in it.
    return dynamic_cast<NotificationsLogic*>(gameAPI::context::getFeatureByType(kFeatureType));
}

void NotificationsLogic::registerFeature(bool registered) {
    gameAPI::features::registerConstructor(
        kFeatureType, registered ? +[]() -> gameAPI::Feature* { return new NotificationsLogic; } : nullptr);
}

bool NotificationsLogic::_load(const proto_vantor::OwnerEnterResponse&) {
    _createTimer(
        "Check", [this] { _check(); }, true, 1.0f);
    return true;
}

unsigned int NotificationsLogic::subscribe(gameAPI::notifications::Possibility possibility, Callback callback,
                                           uint32_t id) {
    if (possibility >= kPossibilitiesCount) {
        TOLMAR_SOFT_ASSERT_MSG(!"Invalid "
                                "gameAPI::notifications::Possibility"
                                " enum value!!!",
                               "value '%d'", static_cast<int>(possibility));
        return 0;
    }
    if (!callback) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "callback != nullptr"" !!!");
        // clang-format on
        return 0;
    }
    auto found = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& entry) {
        return entry.possibility == possibility && entry.id == id;
    });
    const bool isNew = found == mEntries.end();
    if (isNew) {
        mEntries.push_back({possibility, id, false, {}});
        found = mEntries.end() - 1;
    }
    const size_t entryIndex = static_cast<size_t>(found - mEntries.begin());
    const unsigned int subscriptionId = ++gLastSubscriptionId;
    found->subscribers.push_back({subscriptionId, std::move(callback), false});
    const size_t subscriberIndex = found->subscribers.size() - 1;
    if (isNew)
        _evaluate(entryIndex);
    _notify(entryIndex, subscriberIndex, mEntries[entryIndex].state);
    _purgeRemoved();
    return subscriptionId;
}

void NotificationsLogic::unsubscribe(unsigned int subscriptionId) {
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry) {
        auto subscriber =
            std::find_if(entry->subscribers.begin(), entry->subscribers.end(), [&](const Subscriber& s) {
                return s.subscriptionId == subscriptionId && !s.removed;
            });
        if (subscriber == entry->subscribers.end())
            continue;
        if (mCallbacksRunning > 0) {
            // The lists are being walked: only mark it.
            subscriber->removed = true;
            mHasRemoved = true;
            return;
        }
        entry->subscribers.erase(subscriber);
        if (entry->subscribers.empty())
            mEntries.erase(entry);
        return;
    }
}

void NotificationsLogic::_check() {
    if (gameAPI::context::isRequesting() || mEntries.empty())
        return;
    // Pairs subscribed during the pass were evaluated by their subscription.
    const size_t count = mEntries.size();
    for (size_t i = 0; i < count && i < mEntries.size(); ++i)
        _evaluate(i);
    _purgeRemoved();
    event::send<game_event::Id::NotificationsChecked>();
}

void NotificationsLogic::_evaluate(size_t entryIndex) {
    Entry& entry = mEntries[entryIndex];
    const bool result =
        !mSuppressed && possibility_checker::check(entry.possibility, static_cast<int>(entry.id));
    if (result == entry.state)
        return;
    entry.state = result;
    const size_t count = entry.subscribers.size();
    for (size_t i = 0; i < count; ++i)
        _notify(entryIndex, i, result);
}

void NotificationsLogic::_notify(size_t entryIndex, size_t subscriberIndex, bool active) {
    const Subscriber& subscriber = mEntries[entryIndex].subscribers[subscriberIndex];
    if (subscriber.removed)
        return;
    // A copy: the callback may subscribe, which can move the lists.
    const Callback callback = subscriber.callback;
    const unsigned int subscriptionId = subscriber.subscriptionId;
    ++mCallbacksRunning;
    callback(subscriptionId, active);
    --mCallbacksRunning;
}

void NotificationsLogic::_purgeRemoved() {
    if (mCallbacksRunning > 0 || !mHasRemoved)
        return;
    mHasRemoved = false;
    for (Entry& entry : mEntries)
        std::erase_if(entry.subscribers, [](const Subscriber& s) { return s.removed; });
    std::erase_if(mEntries, [](const Entry& entry) { return entry.subscribers.empty(); });
}

} // namespace notifications_logic::api
