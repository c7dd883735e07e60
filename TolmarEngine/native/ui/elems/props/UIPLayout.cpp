#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"

bool UIPLayout::getPlacement(glm::vec2&, glm::vec2&) const {
    return false;
}

bool UIPLayout::doLayout() {
    return false;
}

void UIPLayout::fitToChildren() {}
