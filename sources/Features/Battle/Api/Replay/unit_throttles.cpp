#include "sources/Features/Battle/Api/Replay/unit_throttles.h"

#include <utility>

namespace battle::api {
namespace {

constexpr unsigned kInitialBits = 6;

} // namespace

size_t UnitThrottles::_slotOf(int32_t uid) const {
    // A battlefield numbers its units in a run and steps them in that order:
    // the low bits keep a run's slots side by side, in the order they are
    // asked for, and the high half folded in spreads uids far apart.
    const size_t mask = mSlots.size() - 1;
    size_t slot = size_t(uint32_t(uid) ^ (uint32_t(uid) >> 16)) & mask;
    while (mSlots[slot].used && mSlots[slot].uid != uid)
        slot = (slot + 1) & mask;
    return slot;
}

UnitThrottle* UnitThrottles::find(int32_t uid) {
    if (mSlots.empty())
        return nullptr;
    Slot& slot = mSlots[_slotOf(uid)];
    return slot.used ? &slot.throttle : nullptr;
}

UnitThrottle& UnitThrottles::_get(int32_t uid) {
    if (mSlots.empty()) {
        mSlots.resize(size_t(1) << kInitialBits);
    }
    Slot* slot = &mSlots[_slotOf(uid)];
    mLast = slot;
    if (slot->used)
        return slot->throttle;
    // At most half full, so probes stay short and always end.
    if (2 * (mCount + 1) > mSlots.size()) {
        _grow();
        slot = mLast = &mSlots[_slotOf(uid)];
    }
    slot->used = true;
    slot->uid = uid;
    ++mCount;
    return slot->throttle;
}

void UnitThrottles::_grow() {
    std::vector<Slot> old(mSlots.size() * 2);
    old.swap(mSlots);
    for (Slot& slot : old)
        if (slot.used)
            mSlots[_slotOf(slot.uid)] = std::move(slot);
}

} // namespace battle::api
