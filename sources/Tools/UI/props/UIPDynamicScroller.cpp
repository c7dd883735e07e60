#include "sources/Tools/UI/props/UIPDynamicScroller.h"

bool UIPDynamicScroller::scrollForced(const glm::vec2& delta) {
    mForced = true;
    mForcedDeltas.push_back(delta);
    return mCanScroll;
}
