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
    Entry& entry = mListeners.emplace_back(Entry{listener, listener->getHeardTypes(), 0, {}});
    for (int32_t type = 0; type < BattleEvent::Num; ++type) {
        if ((entry.heard & eventTypeBit(type)) == 0)
            continue;
        entry.admitters[size_t(type)] = listener->getAdmitter(type);
        if (entry.admitters[size_t(type)])
            entry.thinned |= eventTypeBit(type);
    }
    mHeardTypes |= entry.heard;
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
