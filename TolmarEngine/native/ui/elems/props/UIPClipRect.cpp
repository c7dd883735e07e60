#include "TolmarEngine/native/ui/elems/props/UIPClipRect.h"

#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

UIPClipRect::~UIPClipRect() {
    ui_props::removeClip(mClipId);
}

void UIPClipRect::setLayerSpan(int span) {
    mLayerSpan = span;
    _updateClip();
}

void UIPClipRect::_updateClip() {
    mClipId = ui_props::replaceClip(mClipId, mOwner, mLayerSpan);
}

void UIPClipRect::onRelease() {
    ui_props::removeClip(mClipId);
}
