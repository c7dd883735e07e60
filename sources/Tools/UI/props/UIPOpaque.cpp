#include "sources/Tools/UI/props/UIPOpaque.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

bool UIPOpaque::onTouch(InputEvent& touch) {
    const UIElement* owner = getOwner();
    if (!owner || !owner->isShown())
        return false;
    return ui_props::firstInside(touch, owner->getScreenRect()) >= 0;
}
