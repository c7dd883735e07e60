#include "sources/Features/Battle/Api/Log/BattleLog.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace battle {

void BattleLog::addListener(BattleEventListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    const bool find = std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
    if (TOLMAR_SOFT_ASSERT(!find))
        mListeners.push_back(listener);
}

void BattleLog::removeListener(BattleEventListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    const auto it = std::find(mListeners.begin(), mListeners.end(), listener);
    if (it != mListeners.end())
        mListeners.erase(it);
}

void BattleLog::onEvent(const BattleEvent& event) {
    // By index: a listener may remove itself while it is told.
    for (size_t i = 0; i < mListeners.size(); ++i)
        mListeners[i]->onBattleEvent(event);
}

} // namespace battle
