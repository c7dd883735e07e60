#include "sources/Tools/UI/props/UIPDestroyCallback.h"

#include <utility>

void UIPDestroyCallback::onRelease() {
    // Taken out first: the prop is told once, and a callback that sets a new
    // one on the dying element must not run again.
    if (Callback callback = std::exchange(mCallback, nullptr))
        callback(mOwner);
}
