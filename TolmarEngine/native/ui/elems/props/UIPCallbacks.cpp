#include "TolmarEngine/native/ui/elems/props/UIPCallbacks.h"

#include "TolmarEngine/native/core/prerequisites.h"

void UIPCallbacks::setCallback(uint32_t type, Callback callback) {
    if (TOLMAR_SOFT_ASSERT(type < Type::Num))
        mOnRelease = std::move(callback);
}

void UIPCallbacks::onRelease() {
    // A copy runs: the callable may replace the slot while it runs.
    const Callback callback = mOnRelease;
    if (callback)
        callback(mOwner);
    mOnRelease = nullptr;
}
