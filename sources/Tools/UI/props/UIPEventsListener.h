// The events-listener prop (type 48): engine-event callbacks that live as long
// as their element, so a widget refreshes itself on an event without an owner
// that outlives it. Main thread only; the element owns the prop.
#pragma once

#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <vector>

class UIPEventsListener : public UIProp, public event::SmartListener {
public:
    static constexpr unsigned kType = 48;

    explicit UIPEventsListener(UIElement* owner) : UIProp(owner, false) {}

    unsigned getType() const override { return kType; }
    void onRelease() override;

    // Replaces an earlier callback of the id; an empty one only unregisters.
    void addEvent(unsigned short id, event::Callback callback);

private:
    std::vector<unsigned short> mEventIds;
};
