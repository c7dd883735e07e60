#include "sources/Tools/UI/props/UIPScrollSign.h"

#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPImage.h"
#include "TolmarEngine/native/ui/elems/props/UIPOverlay.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"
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

// Whether a shown text under the element leaves ink in the box [lo, hi) of
// both axes.
bool textInkIn(const UIElement* element, const glm::vec2& lo, const glm::vec2& hi) {
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext()) {
        if (child->isDeleted() || !child->isShown())
            continue;
        if (const UIPText* text = child->findProp<UIPText>()) {
            const Rect<float> ink = text->getInkRect();
            if (ink.w > 0.0f && ink.x < hi.x && ink.x + ink.w > lo.x && ink.y < hi.y && ink.y + ink.h > lo.y)
                return true;
        }
        if (textInkIn(child, lo, hi))
            return true;
    }
    return false;
}

// Whether a shown element under the element, of a size, lies in the box [lo, hi).
bool anythingIn(const UIElement* element, const glm::vec2& lo, const glm::vec2& hi) {
    for (const UIElement* child = element->getFirstChild(); child; child = child->getNext()) {
        if (child->isDeleted() || !child->isShown())
            continue;
        const glm::vec2 at = child->getAbsPos(), end = at + child->getSize();
        if (child->getSize().x > 0.0f && child->getSize().y > 0.0f && at.x < hi.x && end.x > lo.x &&
            at.y < hi.y && end.y > lo.y)
            return true;
        if (anythingIn(child, lo, hi))
            return true;
    }
    return false;
}

// Where along its end the sign stands, as a share of the list's side from its
// middle: the middle first, then on either side, so that it never lies on the
// text of a row cut there.
constexpr float kPlaces[] = {0.0f, -0.25f, 0.25f, -0.375f, 0.375f};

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
    // A position counts from the edge the sign is aligned to, into the list.
    mOwner->setPos(across ? glm::vec2(kInset, 0.0f) : glm::vec2(0.0f, kInset), true);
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
    // A list's rows span it across the way it scrolls down; sideways its
    // columns may be other lists' too, and the sign keeps to the middle.
    if (goesOn && !mAcross)
        _placeClearOfTexts(content);
}

void UIPScrollSign::_placeClearOfTexts(const UIElement* content) {
    const UIElement* list = mOwner->getParent();
    const int axis = mAcross ? 0 : 1;
    const int side = 1 - axis;
    const glm::vec2 size = mOwner->getSize();
    const glm::vec2 corner = list->getAbsPos();
    const float listSide = list->getSize()[side];
    glm::vec2 lo;
    lo[axis] = corner[axis] + (mFar ? list->getSize()[axis] - kInset - size[axis] : kInset);
    float along = 0.0f;
    for (float place : kPlaces) {
        lo[side] = corner[side] + (listSide - size[side]) * 0.5f + place * listSide;
        // Off the middle it stays on the list's own rows, never on what
        // lies beside the list.
        const bool onRows = place == 0.0f || anythingIn(content, lo, lo + size);
        if (onRows && !textInkIn(content, lo, lo + size)) {
            along = place * listSide;
            break;
        }
    }
    glm::vec2 pos(0.0f);
    pos[axis] = kInset;
    pos[side] = along;
    if (mOwner->getPos() != pos)
        mOwner->setPos(pos, true);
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
