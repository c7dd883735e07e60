#include "TolmarEngine/native/ui/elems/props/UIPTouchWall.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

bool UIPTouchWall::onTouch(InputEvent& touch) {
    if (touch.changed.count == 0 || !mOwner)
        return false;
    return ui_props::firstInside(touch, mOwner->getScreenRect()) >= 0;
}
