// The battle log: every event of one battle passes through it to its
// listeners, in the order they registered. The battle's thread; listeners
// are not owned.
#pragma once

#include "sources/Features/Battle/Api/BattleEvent.h"

#include <vector>

namespace battle {

class BattleLog {
public:
    // A null or already registered listener is reported and not added.
    void addListener(BattleEventListener* listener);
    // A null listener is reported; an absent one changes nothing.
    void removeListener(BattleEventListener* listener);
    // Every listener in registration order, synchronously.
    void onEvent(const BattleEvent& event);

private:
    std::vector<BattleEventListener*> mListeners;
};

} // namespace battle
