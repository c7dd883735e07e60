#include "sources/Tools/UI/props/UIPOpaque.h"

#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "sources/Tools/UI/props/UIPBlur.h"

#include <climits>

UIPOpaque::~UIPOpaque() {
    _removeRange();
}

void UIPOpaque::setup() {
    _evaluate();
    const auto onBlur = [this](void* param) {
        const auto* blur = static_cast<const UIPBlur*>(param);
        if (mOwner && blur && blur->getOwner() == mOwner)
            _evaluate();
    };
    regEvent(UIPBlur::kSpriteCreatedEvent, onBlur);
    regEvent(UIPBlur::kSpriteReleasedEvent, onBlur);
}

void UIPOpaque::_evaluate() {
    if (!mOwner)
        return;
    const double alpha = double(mOwner->getAlpha()) * double(mOwner->getFadeAlpha());
    const bool opaque = mOwner->isVisible() && alpha >= kOpaqueAlpha && !mOwner->isHidden();
    // The page below must still be drawn for a pending blur to capture it.
    const UIPBlur* blur = mOwner->findProp<UIPBlur>();
    if (!opaque || (blur && blur->isCapturePending())) {
        _removeRange();
        return;
    }
    const int z = mOwner->getGlobalZOrder();
    if (mRangeId < 0 && z != INT_MIN)
        if (Render* render = render::get())
            mRangeId = render->addHiddenLayers(INT_MIN, z - 1);
}

void UIPOpaque::onZOrderChanged(int globalZ) {
    if (mRangeId < 0)
        return;
    if (globalZ == INT_MIN) {
        _removeRange();
        return;
    }
    if (Render* render = render::get())
        render->setHiddenLayers(mRangeId, INT_MIN, globalZ - 1);
}

void UIPOpaque::_removeRange() {
    if (mRangeId < 0)
        return;
    if (Render* render = render::get())
        render->removeHiddenLayers(mRangeId);
    mRangeId = -1;
}
