#include "sources/Features/Battle/Api/Log/BattleLog.h"

#include "TolmarEngine/native/core/prerequisites.h"

#include <algorithm>

namespace battle {

namespace {

auto entryOf(BattleEventListener* listener) {
    return [listener](const auto& entry) { return entry.listener == listener; };
}

} // namespace

void BattleLog::addListener(BattleEventListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    const bool find = std::any_of(mListeners.begin(), mListeners.end(), entryOf(listener));
    if (!TOLMAR_SOFT_ASSERT(!find))
        return;
    const BattleEventTypes heard = listener->getHeardTypes();
    mListeners.push_back({listener, heard, heard & listener->getThinnedTypes()});
    mHeardTypes |= heard;
}

void BattleLog::removeListener(BattleEventListener* listener) {
    if (!TOLMAR_SOFT_ASSERT(listener))
        return;
    const auto it = std::find_if(mListeners.begin(), mListeners.end(), entryOf(listener));
    if (it == mListeners.end())
        return;
    mListeners.erase(it);
    mHeardTypes = 0;
    for (const Entry& entry : mListeners)
        mHeardTypes |= entry.heard;
}

} // namespace battle
