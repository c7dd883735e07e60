// The scroller as touch rectangles see it: cutting a rectangle to the visible
// area of the scroller that encloses an element. This form knows no scroller,
// so rectangles stay whole. Main thread only.
#pragma once

#include "TolmarEngine/native/math/Rect.h"

class UIElement;

class UIPScroller {
public:
    // Cuts `rect` to the visible area of the nearest enclosing scroller;
    // false when there is none.
    static bool clipToScroller(const UIElement* element, Rect<float>& rect);
};
