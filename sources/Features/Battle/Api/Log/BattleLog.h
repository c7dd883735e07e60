// The battle log: every event of one battle passes through it to its
// listeners, in the order they registered, each told only the types it
// hears and, of those it thins, the events it admits. The battle's thread; listeners are not
// owned.
#pragma once

#include "sources/Features/Battle/Api/BattleEvent.h"

#include <array>
#include <optional>
#include <vector>

namespace battle {

class BattleLog {
public:
    // A null or already registered listener is reported and not added.
    void addListener(BattleEventListener* listener);
    // A null listener is reported; an absent one changes nothing.
    void removeListener(BattleEventListener* listener);
    // Every listener in registration order, synchronously.
    void onEvent(const BattleEvent& event) {
        _tell(BattleEventHead::of(event), [&event]() -> const BattleEvent& { return event; });
    }
    // As onEvent, but the event is made of `head` (its lead and second word
    // at offsets 16 and 20) and then `fill(BattleEvent&)` only when a
    // listener admits it: most repetitive events never are. Its payload
    // holds the byte form's fields alone; listeners read no further.
    template <class Fill> void post(const BattleEventHead& head, Fill&& fill) {
        std::optional<BattleEvent> event;
        _tell(head, [&]() -> const BattleEvent& {
            if (!event) {
                event.emplace(head.type, head.firstId, head.secondId, head.time, BattleEvent::ByteFormOnly{});
                event->set<int32_t>(BattleEvent::kHeadSize, head.lead);
                event->set<int32_t>(BattleEvent::kHeadSize + 4, head.second);
                fill(*event);
            }
            return *event;
        });
    }

private:
    struct Entry {
        BattleEventListener* listener;
        BattleEventTypes heard;
        // The heard types with a test; only types 0 to 51.
        BattleEventTypes thinned;
        std::array<BattleEventAdmitter, BattleEvent::Num> admitters;
    };

    template <class Get> void _tell(const BattleEventHead& head, Get&& get) {
        const BattleEventTypes bit = eventTypeBit(head.type);
        if ((mHeardTypes & bit) == 0)
            return;
        // By index, the entry read before the listener is told: a listener
        // may join or leave while it is told.
        for (size_t i = 0; i < mListeners.size(); ++i) {
            const Entry& entry = mListeners[i];
            if ((entry.heard & bit) == 0)
                continue;
            BattleEventListener* listener = entry.listener;
            if ((entry.thinned & bit) == 0 || entry.admitters[size_t(head.type)](*listener, head))
                listener->onBattleEvent(get());
        }
    }

    std::vector<Entry> mListeners;
    // What any listener hears.
    BattleEventTypes mHeardTypes = 0;
};

} // namespace battle
