#include "sources/Tools/UI/props/UIPEventsListener.h"

#include <algorithm>
#include <utility>

void UIPEventsListener::onRelease() {
    // The element goes before the prop: no callback may reach it after this.
    for (unsigned short id : std::exchange(mEventIds, {}))
        event::SmartListener::regEvent(id, nullptr);
}

void UIPEventsListener::addEvent(unsigned short id, event::Callback callback) {
    if (std::find(mEventIds.begin(), mEventIds.end(), id) == mEventIds.end())
        mEventIds.push_back(id);
    event::SmartListener::regEvent(id, std::move(callback), false);
}
