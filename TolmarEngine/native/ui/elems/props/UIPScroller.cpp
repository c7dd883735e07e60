#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"

bool UIPScroller::clipToScroller(const UIElement*, Rect<float>&) {
    return false;
}
