#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"

#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr const char* kContainerName = "_container";
constexpr float kBounceDistance = 100.0f;
constexpr float kMoveEpsilon = 0.001f;
constexpr float kSpringRate = 4.0f;
constexpr float kInertiaDecay = 0.95f;

// Points closer than one unit belong to the same touch.
bool sameTouch(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return glm::dot(d, d) < 1.0f;
}

// A zero counts as positive.
bool sameSign(float a, float b) {
    return (a >= 0.0f) == (b >= 0.0f);
}

// One axis of a rectangle cut to [lo, hi): empty when they do not overlap.
void clipAxis(float lo, float hi, float& start, float& length) {
    const float end = start + length;
    const float newStart = std::min(std::max(lo, start), end);
    const float newEnd = std::min(std::max(hi, start), end);
    start = newStart;
    length = newEnd - newStart;
}

} // namespace

UIPScroller::UIPScroller(UIElement* owner) : UIProp(owner, true) {}

UIPScroller::~UIPScroller() {
    _removeClip();
    _releaseContainer();
}

void UIPScroller::_releaseContainer() {
    UIElement::destroyElement(mContainer);
    mContainer = nullptr;
    mDragging = false;
}

// ---- Set-up and content

void UIPScroller::setup(uint32_t scrollType, int layerSpan) {
    if (!mOwner)
        return;
    mOwner->setTouchAfterTaken(true);
    if (TOLMAR_SOFT_ASSERT(scrollType < ScrollType::Num))
        mScrollType = scrollType;
    mLayerSpan = layerSpan;
    _updateClip();
    if (mContainer)
        return;
    mContainer = UIElement::createChild(kContainerName, mOwner, 0, mOwner->isScreenUnits());
    mBounceDistance = kBounceDistance;
}

void UIPScroller::addElement(UIElement* e) {
    if (!TOLMAR_SOFT_ASSERT(e && mContainer && e->getParent() != mContainer))
        return;
    mContainer->addChild(e);
}

void UIPScroller::clear(bool destroy) {
    if (!TOLMAR_SOFT_ASSERT(mContainer))
        return;
    mContainer->removeAllChildren(destroy);
}

void UIPScroller::updateContent() {
    if (!TOLMAR_SOFT_ASSERT(mContainer))
        return;
    scrollTo(glm::vec2(0.0f));
    mVelocity = glm::vec2(0.0f);
    glm::vec2 nearEdge(0.0f);
    glm::vec2 farEdge(0.0f);
    for (UIElement* child = mContainer->getFirstChild(); child; child = child->getNext()) {
        if (mScrollType == Horz && !TOLMAR_SOFT_ASSERT(child->getAlignH() == UIElement::AlignH::Left))
            child->setAlignHV(UIElement::AlignH::Left, child->getAlignV());
        if (mScrollType == Vert && !TOLMAR_SOFT_ASSERT(child->getAlignV() == UIElement::AlignV::Top))
            child->setAlignHV(child->getAlignH(), UIElement::AlignV::Top);
        const glm::vec2 corner = child->getLocalCorner();
        nearEdge = glm::min(nearEdge, corner);
        farEdge = glm::max(farEdge, corner + child->getSize());
    }
    glm::vec2 size = farEdge + 2.0f * nearEdge;
    if (mScrollType == Vert)
        size.x = mOwner->getSize().x;
    else if (mScrollType == Horz)
        size.y = mOwner->getSize().y;
    mContainer->setPos(glm::vec2(0.0f));
    mContainer->setSize(size);
}

void UIPScroller::arrangeItems(const glm::vec2& gap, bool reverse) {
    if (!TOLMAR_SOFT_ASSERT(mContainer))
        return;
    (void)TOLMAR_SOFT_ASSERT_MSG(mScrollType != ScrollType::Both, "Horz is used instead");
    const bool vertical = mScrollType == Vert;
    const glm::vec2 halfGap = gap * 0.5f;
    const unsigned placement = vertical ? UIElement::Align::TopCenter : UIElement::Align::CenterLeft;
    float running = 0.0f;
    bool first = true;
    for (UIElement* child = reverse ? mContainer->getLastChild() : mContainer->getFirstChild(); child;
         child = reverse ? child->getPrev() : child->getNext()) {
        if (!first)
            running += vertical ? halfGap.y : halfGap.x;
        first = false;
        child->setAlignAndAnchor(placement, placement);
        child->setPos(vertical ? glm::vec2(0.0f, running) : glm::vec2(running, 0.0f));
        running += vertical ? child->getSize().y + halfGap.y : child->getSize().x + halfGap.x;
    }
    updateContent();
}

void UIPScroller::refreshKeepOffset() {
    const glm::vec2 offset = mOffset;
    const glm::vec2 velocity = mVelocity;
    updateContent();
    scrollTo(offset);
    mVelocity = velocity;
}

// ---- Scrolling

glm::vec2 UIPScroller::_range() const {
    return glm::max(mContainer->getSize() - mOwner->getSize(), glm::vec2(0.0f));
}

void UIPScroller::scrollTo(const glm::vec2& offset) {
    _scroll(offset, false);
}

void UIPScroller::scrollBy(const glm::vec2& delta) {
    _scroll(mOffset + delta, true);
}

int UIPScroller::getScrollPercent() const {
    if (!TOLMAR_SOFT_ASSERT(mContainer) || mScrollType == Both)
        return 0;
    const int axis = mScrollType == Vert ? 1 : 0;
    const float range = mContainer->getSize()[axis] - mOwner->getSize()[axis];
    if (range <= 0.0f)
        return 0;
    return std::clamp(int(mOffset[axis] / range * 100.001f), 0, 100);
}

void UIPScroller::setScrollPercent(int percent) {
    if (!TOLMAR_SOFT_ASSERT(mContainer) || mScrollType == Both)
        return;
    const float fraction = std::clamp(float(percent) * 0.01f, 0.0f, 1.0f);
    const int axis = mScrollType == Vert ? 1 : 0;
    const float range = mContainer->getSize()[axis] - mOwner->getSize()[axis];
    if (range <= 0.0f)
        return;
    glm::vec2 target(0.0f);
    target[axis] = fraction * range;
    _scroll(target, false);
}

bool UIPScroller::_send(unsigned code, uint64_t param) {
    mOwner->sendEvent(mOwner, kType, code, param);
    return mOwner != nullptr;
}

void UIPScroller::_scroll(const glm::vec2& target, bool rubberBand) {
    if (!mContainer)
        return;
    const glm::vec2 range = _range();
    const glm::vec2 clamped = glm::clamp(target, glm::vec2(0.0f), range);
    const glm::vec2 current = mContainer->getPos();
    const glm::vec2 placed(mScrollType == Vert ? current.x : -clamped.x,
                           mScrollType == Horz ? current.y : -clamped.y);
    const glm::vec2 oldOffset = mOffset;
    if (std::fabs(placed.x + mOffset.x) >= kMoveEpsilon || std::fabs(placed.y + mOffset.y) >= kMoveEpsilon) {
        mOffset = -placed;
        mContainer->setPos(placed);
        if (!_send(Scrolled, uint64_t(getScrollPercent())))
            return;
    }
    const glm::vec2 previous = mOverscroll;
    mOverscroll = glm::vec2(0.0f);
    if (!rubberBand)
        return;

    const bool scrollsX = mScrollType != Vert;
    const bool scrollsY = mScrollType != Horz;
    const glm::vec2 excess(scrollsX ? target.x + placed.x : 0.0f, scrollsY ? target.y + placed.y : 0.0f);
    const bool beyondX = std::fabs(excess.x) >= kMoveEpsilon;
    const bool beyondY = std::fabs(excess.y) >= kMoveEpsilon;
    if (mScrollType == Horz ? !beyondX : mScrollType == Vert ? !beyondY : !beyondX && !beyondY)
        return;
    if (!mBounceEnabled) {
        uint64_t param;
        if (mScrollType == Both)
            param = ui_props::packPair(int(excess.x), int(excess.y));
        else
            param = uint64_t(int64_t(int(mScrollType == Vert ? excess.y : excess.x)));
        _send(PushedBeyond, param);
        return;
    }

    glm::vec2 overscroll = excess;
    if (glm::dot(previous, previous) >= 1.0f) {
        // Only this call's movement is damped, and only outwards: the further
        // the content is already out, the less it follows.
        const glm::vec2 before = oldOffset + placed;
        glm::vec2 move = excess - before;
        for (int axis = 0; axis < 2; ++axis)
            if (sameSign(move[axis], previous[axis]))
                move[axis] *= std::max(0.0f, 1.0f - std::fabs(previous[axis]) / mBounceDistance);
        overscroll = before + move;
    }
    if (mScrollType == Horz)
        overscroll.y = overscroll.x;
    else if (mScrollType == Vert)
        overscroll.x = overscroll.y;
    mOverscroll = overscroll;
    if (scrollsX)
        mOffset.x += overscroll.x;
    if (scrollsY)
        mOffset.y += overscroll.y;
    mContainer->setPos(-mOffset);
}

// ---- Touches and frames

bool UIPScroller::onTouch(InputEvent& touch) {
    if (!mContainer || touch.changed.count == 0)
        return false;
    const uint32_t count = std::min(touch.changed.count, InputEvent::kMaxTouches);
    switch (touch.kind) {
    case 0: {
        if (mDragging)
            return false;
        const int inside = ui_props::firstInside(touch, ui_props::absRect(mOwner));
        if (inside < 0)
            return false;
        mDragging = true;
        mLastTouch = touch.changed.positions[inside];
        _send(DragBegan, 0);
        return true;
    }
    case 1:
        if (!mDragging)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!sameTouch(touch.changed.previousPositions[i], mLastTouch))
                continue;
            const glm::vec2 position = touch.changed.positions[i];
            mVelocity = mLastTouch - position;
            mLastTouch = position;
            scrollBy(mVelocity);
            return true;
        }
        mDragging = false;
        return false;
    case 2:
        if (!mDragging)
            return false;
        mDragging = false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!sameTouch(touch.changed.previousPositions[i], mLastTouch) &&
                !sameTouch(touch.changed.positions[i], mLastTouch))
                continue;
            mLastTouch = touch.changed.positions[i];
            _send(DragEnded, 0);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void UIPScroller::update(float dt) {
    if (mDragging || !mContainer)
        return;
    if (glm::dot(mOverscroll, mOverscroll) >= 1.0f) {
        scrollBy(-kSpringRate * dt * mOverscroll);
        mVelocity = glm::vec2(0.0f);
    } else if (glm::dot(mVelocity, mVelocity) >= 1.0f) {
        scrollBy(mVelocity);
        mVelocity *= kInertiaDecay;
    }
}

// ---- Notifications and the clip range

void UIPScroller::_removeClip() {
    ui_props::removeClip(mClipId);
}

void UIPScroller::_updateClip() {
    mClipId = ui_props::replaceClip(mClipId, mOwner, mLayerSpan);
}

void UIPScroller::onPosChanged(const glm::vec2&) {
    _updateClip();
}

void UIPScroller::onSizeChanged(const glm::vec2&) {
    _updateClip();
}

void UIPScroller::onSizeScaled(const glm::vec2&) {
    _updateClip();
}

void UIPScroller::onZOrderChanged(int) {
    _updateClip();
}

void UIPScroller::onVisibleChanged(bool visible) {
    if (visible) {
        if (mClipId < 0)
            _updateClip();
        return;
    }
    _removeClip();
    mDragging = false;
}

void UIPScroller::onDisabledChanged(bool disabled) {
    if (!disabled || !mDragging)
        return;
    mDragging = false;
    _send(DragEnded, 0);
}

void UIPScroller::onColorMatrixChanged(float hue, float saturation, float brightness) {
    if (mContainer)
        mContainer->setColorMatrix(hue, saturation, brightness, true);
}

void UIPScroller::onRelease() {
    _removeClip();
    _releaseContainer();
}

// ---- Touch clipping for other props

bool UIPScroller::clipToScroller(const UIElement* element, Rect<float>& rect) {
    if (!element)
        return false;
    const int elementZ = element->getGlobalZOrder();
    for (const UIElement* ancestor = element->getParent(); ancestor; ancestor = ancestor->getParent()) {
        const UIElement* owner = ancestor->getParent();
        if (!owner || ancestor->getName() != kContainerName)
            continue;
        int span = kDefaultLayerSpan;
        if (const auto* scroller = owner->findProp<UIPScroller>())
            span = scroller->getLayerSpan();
        else if (const auto* userData = owner->findProp<UIPUserData>())
            span = int(std::clamp<int64_t>(userData->getData(), 0, INT_MAX));
        const int containerZ = ancestor->getGlobalZOrder();
        if (elementZ < containerZ || elementZ > containerZ + span)
            continue;
        const Rect<float> view = ui_props::absRect(owner);
        clipAxis(view.x, view.x + view.w, rect.x, rect.w);
        clipAxis(view.y, view.y + view.h, rect.y, rect.h);
        return true;
    }
    return false;
}
