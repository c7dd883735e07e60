#include "sources/Tools/UI/props/UIPScrollSign.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"

#include <algorithm>

namespace {

// What reaches this little past the list's end is antialiasing, not more rows.
constexpr float kPast = 1.0f;
// How far the arrow stands in from the list's edge.
constexpr float kInset = 2.0f;

// Whether anything shown under the element reaches past `edge` along the
// axis: beyond it (far) or before it.
bool reachesPast(const UIElement* element, int axis, float edge, bool far) {
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext()) {
        if (child->isDeleted() || !child->isShown())
            continue;
        const float start = child->getAbsPos()[axis];
        const float end = start + child->getSize()[axis];
        if (child->getSize()[axis] > 0.0f && (far ? end > edge + kPast : start < edge - kPast))
            return true;
        if (reachesPast(child, axis, edge, far))
            return true;
    }
    return false;
}

} // namespace

void UIPScrollSign::setup(bool across, bool far) {
    mAcross = across;
    mFar = far;
    if (!mOwner)
        return;
    // The arrows are the UI library's, loaded with it; without them (a test
    // of the list alone) the sign is only its place.
    if (Material* arrow = Material::findLoaded(across ? "scroll_sign_right" : "scroll_sign_down")) {
        UIPImage* image = mOwner->getProp<UIPImage>();
        image->setMaterial(arrow, true);
        image->setFlipX(across && !far);
        image->setFlipY(!across && !far);
    }
    using Align = UIElement::Align;
    const unsigned align = across ? (far ? Align::CenterRight : Align::CenterLeft)
                                  : (far ? Align::BottomCenter : Align::TopCenter);
    mOwner->setAlignAndAnchor(align, align);
    mOwner->setPos(across ? glm::vec2(far ? -kInset : kInset, 0.0f) : glm::vec2(0.0f, far ? -kInset : kInset),
                   true);
    // It lies over the rows by design and is no box their texts lie on.
    mOwner->getProp<UIPOverlay>();
    ui_layout_audit::addScrollSignPropType(kType);
    mOwner->setAlpha(0.0f, false);
}

void UIPScrollSign::update(float) {
    const UIElement* list = mOwner ? mOwner->getParent() : nullptr;
    const UIElement* content = list ? list->getChild("_container") : nullptr;
    if (!content)
        return;
    const int axis = mAcross ? 0 : 1;
    const float edge = list->getAbsPos()[axis] + (mFar ? list->getSize()[axis] : 0.0f);
    const bool goesOn = reachesPast(content, axis, edge, mFar);
    const float alpha = goesOn ? 1.0f : 0.0f;
    if (mOwner->getAlpha() != alpha)
        mOwner->setAlpha(alpha, false);
}

void UIPScrollSign::addTo(UIElement* list, bool across, int zOrder) {
    if (!list)
        return;
    for (bool far : {false, true}) {
        UIElement* sign = UIElement::createChild(far ? "ScrollSignEnd" : "ScrollSignStart", list, zOrder,
                                                 list->isScreenUnits());
        sign->getProp<UIPScrollSign>()->setup(across, far);
    }
}
