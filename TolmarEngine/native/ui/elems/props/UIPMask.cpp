#include "TolmarEngine/native/ui/elems/props/UIPMask.h"

#include <algorithm>

void UIPMask::addDependent(UIElement* element) {
    if (std::find(mDependents.begin(), mDependents.end(), element) == mDependents.end())
        mDependents.push_back(element);
}

void UIPMask::removeDependent(UIElement* element) {
    std::erase(mDependents, element);
}
