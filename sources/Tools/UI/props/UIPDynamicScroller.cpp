#include "sources/Tools/UI/props/UIPDynamicScroller.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPUserData.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"
#include "TolmarEngine/native/ui/ui_layout_audit.h"
#include "sources/Tools/UI/props/UIPScrollSign.h"

#include <algorithm>
#include <cmath>

namespace dynamic_scroller {

// The release turns the last drag step into a velocity per second.
constexpr float kFlingFactor = 50.0f;
// The spring pulls an overscroll back at this share of it per second.
constexpr float kSpringRate = 4.0f;
// An overscroll or snap below this is no overscroll.
constexpr float kOverscrollEpsilon = 0.1f;
// A fling slower than this stops.
constexpr float kStopSpeed = 1.0f;
// A move of this squared distance or less before the first real move is no drag.
constexpr float kDragThreshold = 1.0f;
constexpr float kSameTouchDistance = 1.0f;

float signOf(float value) {
    return value < 0.0f ? -1.0f : 1.0f;
}

bool near(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y <= kSameTouchDistance * kSameTouchDistance;
}

} // namespace dynamic_scroller

struct UIPDynamicScroller::FillBudget {
    float gap;
    int calls = 0;

    bool spent(float smallestExtent) const {
        const int limit = (smallestExtent > 0.0f ? int(std::min(gap / smallestExtent, 1.0e6f)) : 0) + 2;
        return calls >= limit;
    }
};

UIPDynamicScroller::~UIPDynamicScroller() {
    if (mOwner)
        onRelease();
}

// ---- Geometry

float UIPDynamicScroller::_extent() const {
    return mContainer ? mContainer->getSize()[_axis()] : 0.0f;
}

float UIPDynamicScroller::_size(const UIElement* item) const {
    return item->getSize()[_axis()];
}

float UIPDynamicScroller::_start(const UIElement* item) const {
    const int axis = _axis();
    const float position = item->getPos()[axis];
    // A centred item's position is its offset from the container's centre.
    return mCentered ? position - (item->getSize()[axis] - _extent()) * 0.5f : position;
}

float UIPDynamicScroller::_smallestExtent() const {
    float smallest = 0.0f;
    for (const Item& item : mItems) {
        const float extent = _size(item.element);
        if (smallest <= 0.0f || extent < smallest)
            smallest = extent;
    }
    return smallest;
}

void UIPDynamicScroller::_place(UIElement* item, float along) {
    glm::vec2 position(0.0f);
    position[_axis()] = along;
    item->setPos(position, true);
}

void UIPDynamicScroller::_move(UIElement* item, float by) {
    glm::vec2 position = item->getPos();
    position[_axis()] += by;
    item->setPos(position, true);
}

bool UIPDynamicScroller::_hasContainer() const {
    if (mContainer)
        return true;
    String path;
    if (mOwner)
        mOwner->getPath(path);
    TOLMAR_SOFT_ASSERT_MSG(!"Invalid container!", "Path '%s'", mOwner ? path.data() : "null");
    return false;
}

// ---- Items

UIElement* UIPDynamicScroller::_makeItem(int index, FillBudget& budget, bool& stop) {
    if (budget.spent(_smallestExtent())) {
        stop = true;
        return nullptr;
    }
    ++budget.calls;
    UIElement* item = mFactory ? mFactory(unsigned(index)) : nullptr;
    if (!item)
        return nullptr;
    const unsigned align = mCentered                   ? UIElement::Align::Center
                           : mScrollType == Horizontal ? UIElement::Align::CenterLeft
                                                       : UIElement::Align::TopCenter;
    item->setAlignAndAnchor(align, align);
    const float extent = _size(item);
    if (!TOLMAR_SOFT_ASSERT_MSG(extent > 0.0f, "Item %d", index)) {
        item->destroy();
        stop = true;
        return nullptr;
    }
    return item;
}

void UIPDynamicScroller::_destroyItems() {
    for (const Item& item : std::exchange(mItems, {}))
        item.element->destroy();
}

void UIPDynamicScroller::clearItems() {
    _destroyItems();
}

void UIPDynamicScroller::_takeIndices() {
    if (mItems.empty())
        return;
    mFirstIndex = mItems.front().index;
    mLastIndex = mItems.back().index;
}

UIElement* UIPDynamicScroller::findItem(int index) const {
    for (const Item& item : mItems)
        if (item.index == index)
            return item.element;
    return nullptr;
}

// ---- Set-up

void UIPDynamicScroller::setScrollType(unsigned scrollType, int clipLayers) {
    if (!mOwner)
        return;
    // A drag that starts on a button of an item still scrolls the list.
    mOwner->setTouchAfterTaken(true);
    if (TOLMAR_SOFT_ASSERT(scrollType < ScrollType::Num))
        mScrollType = scrollType;
    mClipLayers = clipLayers;
    _updateClip();
    ui_layout_audit::addScrollingPropType(kType);
    // Arrows at the ends tell a player the items go on past them.
    if (!mOwner->getChild("ScrollSignEnd"))
        UIPScrollSign::addTo(mOwner, mScrollType == Horizontal, clipLayers);
    mOwner->getProp<UIPUserData>()->setData(clipLayers);
}

void UIPDynamicScroller::setup(Factory factory, Validator validator, int firstIndex, bool centered) {
    if (!mOwner || !TOLMAR_SOFT_ASSERT(mScrollType < ScrollType::Num))
        return;
    TOLMAR_SOFT_ASSERT(factory);
    TOLMAR_SOFT_ASSERT(validator);
    mFactory = std::move(factory);
    mValidator = std::move(validator);
    mFirstIndex = firstIndex;
    mCentered = centered;
    if (mContainer)
        return;
    mContainer = UIElement::createChild("_container", mOwner, 0, mOwner->isScreenUnits());
    mContainer->setAlignAndAnchor(UIElement::Align::TopLeft, UIElement::Anchor::TopLeft);
    mContainer->setSize(mOwner->getSize());
    mDeceleration = kDeceleration;
    mOverscrollLimit = kOverscrollLimit;
    _layout();
}

void UIPDynamicScroller::setItemCallback(ItemCallback callback, float range) {
    mItemCallback = std::move(callback);
    mItemCallbackRange = range;
}

void UIPDynamicScroller::reload(int firstIndex) {
    _destroyItems();
    mFirstIndex = firstIndex;
    _layout();
}

void UIPDynamicScroller::_layout() {
    if (!_hasContainer())
        return;
    const int axis = _axis();
    const int other = 1 - axis;
    const glm::vec2 full = mOwner->getSize();
    mContainer->setSize(full);
    FillBudget budget{full[axis]};
    bool filled = false;
    float cursor = 0.0f;
    bool stop = false;
    for (int index = mFirstIndex; !stop && _accepts(index); ++index) {
        UIElement* item = _makeItem(index, budget, stop);
        if (!item)
            continue;
        _place(item, cursor);
        mContainer->addChild(item);
        mItems.push_back({item, index});
        if (_end(item) > full[axis] || item->getSize()[other] > full[other]) {
            filled = true;
            break;
        }
        cursor += _size(item);
    }
    for (int index = mFirstIndex - 1; !filled && !stop && _accepts(index); --index) {
        UIElement* item = _makeItem(index, budget, stop);
        if (!item)
            continue;
        _place(item, 0.0f);
        mContainer->addChild(item);
        const float shift = _size(item);
        for (const Item& placed : mItems)
            _move(placed.element, shift);
        mItems.insert(mItems.begin(), {item, index});
        filled = _end(mItems.back().element) > full[axis];
    }
    _takeIndices();
    if (mItems.empty())
        return;
    glm::vec2 size = full;
    size[axis] = std::min(full[axis], _end(mItems.back().element));
    mContainer->setSize(size);
}

// ---- Scrolling

void UIPDynamicScroller::scroll(const glm::vec2& delta) {
    if (!_hasContainer())
        return;
    if (mItems.empty()) {
        mOverscroll = 0.0f;
        mVelocity = 0.0f;
        return;
    }
    const int axis = _axis();
    float step = -delta[axis];
    if (mOverscroll != 0.0f && step != 0.0f && (step > 0.0f) == (mOverscroll > 0.0f)) {
        const float pulled = std::fabs(mOverscroll / mOverscrollLimit);
        step *= pulled < 1.0f ? 1.0f - pulled : 0.0f;
    }
    // Item callbacks may change the list, and set another callback: walk a
    // copy of the list and call a copy of the callback.
    for (const Item& item : std::vector<Item>(mItems)) {
        _move(item.element, step);
        const ItemCallback callback = mItemCallback;
        if (!callback)
            continue;
        const float distance = std::fabs(item.element->getPos()[axis]);
        callback(item.element, distance < mItemCallbackRange ? 1.0f - distance / mItemCallbackRange : 0.0f);
    }
    if (mItems.empty())
        return;

    mOverscroll = 0.0f;
    if (mFirstIndex == 0) {
        const UIElement* first = mItems.front().element;
        const float start = mCentered ? first->getPos()[axis] : _start(first);
        if (start > 0.0f)
            mOverscroll = start;
    }
    if (std::fabs(mOverscroll) < dynamic_scroller::kOverscrollEpsilon && !_accepts(mLastIndex + 1)) {
        const UIElement* last = mItems.back().element;
        if (mCentered) {
            if (last->getPos()[axis] < 0.0f)
                mOverscroll = last->getPos()[axis];
        } else if (_end(last) < _extent()) {
            mOverscroll = _end(last) - _extent();
        }
    }
    if (std::fabs(mOverscroll) < dynamic_scroller::kOverscrollEpsilon) {
        mOverscroll = 0.0f;
        _fillFront();
        _fillBack();
        _dropHidden();
        _takeIndices();
    }
    _send(Scrolled);
}

bool UIPDynamicScroller::scrollForced(const glm::vec2& delta) {
    mPredicted = true;
    mSnapRemaining = 0.0f;
    scroll(delta);
    return !mItems.empty() && mOverscroll == 0.0f;
}

void UIPDynamicScroller::_fillFront() {
    if (mItems.empty())
        return;
    FillBudget budget{_start(mItems.front().element)};
    bool stop = false;
    while (!stop && _start(mItems.front().element) > 0.0f && mItems.front().index > 0) {
        bool placed = false;
        for (int index = mItems.front().index - 1; !stop && !placed; --index) {
            if (!_accepts(index)) {
                stop = true;
                break;
            }
            UIElement* item = _makeItem(index, budget, stop);
            if (!item)
                continue;
            _place(item, mItems.front().element->getPos()[_axis()] - _size(item));
            mContainer->addChild(item);
            mItems.insert(mItems.begin(), {item, index});
            mFirstIndex = index;
            placed = true;
            _predict();
        }
    }
}

void UIPDynamicScroller::_fillBack() {
    if (mItems.empty())
        return;
    FillBudget budget{_extent() - _end(mItems.back().element)};
    bool stop = false;
    while (!stop && _end(mItems.back().element) < _extent()) {
        bool placed = false;
        for (int index = mItems.back().index + 1; !stop && !placed; ++index) {
            if (!_accepts(index)) {
                stop = true;
                break;
            }
            UIElement* item = _makeItem(index, budget, stop);
            if (!item)
                continue;
            const UIElement* last = mItems.back().element;
            _place(item, last->getPos()[_axis()] + _size(last));
            mContainer->addChild(item);
            mItems.push_back({item, index});
            mLastIndex = index;
            placed = true;
            _predict();
        }
    }
}

void UIPDynamicScroller::_dropHidden() {
    // One item always stays, so a list cut short by a spent fill can still
    // be scrolled back into view.
    while (mItems.size() > 1 && _end(mItems.front().element) < 0.0f) {
        mItems.front().element->destroy();
        mItems.erase(mItems.begin());
    }
    while (mItems.size() > 1 && _start(mItems.back().element) >= _extent()) {
        mItems.back().element->destroy();
        mItems.pop_back();
    }
}

void UIPDynamicScroller::scrollToItem(int index) {
    if (mItems.empty())
        return;
    const float remembered = mItems.front().element->getPos()[_axis()];
    reload(index < 0 ? mFirstIndex : index);
    mPredicted = true;
    mSnapRemaining = 0.0f;
    scroll(glm::vec2(-remembered));
}

void UIPDynamicScroller::resetScroll() {
    mDrag = glm::vec2(0.0f);
    mVelocity = 0.0f;
    mSnapRemaining = 0.0f;
}

// ---- Fling and snap

void UIPDynamicScroller::_setTouched(bool touched) {
    if (touched == mTouched)
        return;
    mTouched = touched;
    if (touched)
        return;
    mMoved = false;
    mVelocity = mDrag[_axis()] * dynamic_scroller::kFlingFactor;
    mDrag = glm::vec2(0.0f);
    mDeceleration = kDeceleration;
    mPredicted = false;
    mSnapRemaining = 0.0f;
    _predict();
}

void UIPDynamicScroller::_predict() {
    if (!mCentered || mTouched || mPredicted)
        return;
    LOG_INFO("_predict()");
    const int axis = _axis();
    const int other = 1 - axis;
    const float stopping = mVelocity * std::fabs(mVelocity / mDeceleration) * 0.5f;
    for (const Item& item : mItems) {
        const glm::vec2 corner = item.element->getLocalCorner();
        const glm::vec2 size = item.element->getSize();
        const bool acrossOther = corner[other] <= 0.0f && 0.0f < corner[other] + size[other];
        if (!(corner[axis] <= stopping && stopping < corner[axis] + size[axis] && acrossOther))
            continue;
        mPredicted = true;
        const float centre = corner[axis] + size[axis] * 0.5f;
        const bool coversMiddle = corner[axis] <= 0.0f && 0.0f < corner[axis] + size[axis];
        // A fling pointing away from the target takes the velocity that
        // reaches it, as an item over the middle does.
        if (coversMiddle || mVelocity == 0.0f || (mVelocity > 0.0f) != (centre > 0.0f))
            mVelocity = dynamic_scroller::signOf(centre) * std::sqrt(2.0f * std::fabs(centre) * mDeceleration);
        else
            mDeceleration = std::fabs(mVelocity * mVelocity / (2.0f * centre));
        mSnapRemaining = centre;
        return;
    }
}

void UIPDynamicScroller::update(float dt) {
    if (mTouched || !mContainer)
        return;
    if (mOverscroll != 0.0f) {
        scroll(glm::vec2(mOverscroll * dynamic_scroller::kSpringRate * dt));
        mVelocity = 0.0f;
        mSnapRemaining = 0.0f;
        return;
    }
    if (mVelocity == 0.0f)
        return;
    float step = mVelocity * dt;
    const bool snapping = mSnapRemaining != 0.0f;
    if (snapping) {
        // The discrete steps must neither pass the snap target nor stop short.
        if (std::fabs(step) >= std::fabs(mSnapRemaining))
            step = mSnapRemaining;
        mSnapRemaining -= step;
    }
    scroll(glm::vec2(step));
    const float speed = std::fabs(mVelocity) - mDeceleration * dt;
    mVelocity = speed < dynamic_scroller::kStopSpeed ? 0.0f : std::copysign(speed, mVelocity);
    if (snapping && (mVelocity == 0.0f || mSnapRemaining == 0.0f)) {
        const float rest = std::exchange(mSnapRemaining, 0.0f);
        mVelocity = 0.0f;
        if (rest != 0.0f)
            scroll(glm::vec2(rest));
    }
}

// ---- Touches

bool UIPDynamicScroller::onTouch(InputEvent& touch) {
    if (mItems.empty() || !mContainer || (touch.changed.count == 0 && touch.kind <= 2))
        return false;
    const uint32_t count = std::min(touch.changed.count, InputEvent::kMaxTouches);
    switch (touch.kind) {
    case 0: {
        if (mTouched)
            return false;
        const int inside = ui_props::firstInside(touch, ui_props::absRect(mOwner));
        if (inside < 0)
            return false;
        mLastTouch = touch.changed.positions[inside];
        _setTouched(true);
        _send(DragBegan);
        return true;
    }
    case 1: {
        if (!mTouched)
            return false;
        if (count != 1) {
            _setTouched(false);
            return false;
        }
        const glm::vec2 position = touch.changed.positions[0];
        const glm::vec2 diff = mLastTouch - position;
        if (!mMoved && diff.x * diff.x + diff.y * diff.y <= dynamic_scroller::kDragThreshold)
            return false;
        mDrag = diff * mDragFactor;
        scroll(mDrag);
        mMoved = true;
        mLastTouch = position;
        return true;
    }
    case 2:
        if (!mTouched)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            if (!dynamic_scroller::near(touch.changed.positions[i], mLastTouch) &&
                !dynamic_scroller::near(touch.changed.previousPositions[i], mLastTouch))
                continue;
            mLastTouch = touch.changed.positions[i];
            _setTouched(false);
            _send(DragEnded);
            return true;
        }
        _setTouched(false);
        return false;
    case 7:
        _setTouched(false);
        return false;
    default:
        return false;
    }
}

// ---- Element notifications

void UIPDynamicScroller::_updateClip() {
    if (mOwner)
        mClipId = ui_props::replaceClip(mClipId, mOwner, mClipLayers);
}

void UIPDynamicScroller::_send(unsigned code) {
    if (mOwner)
        mOwner->sendEvent(mOwner, kType, code, 0);
}

void UIPDynamicScroller::onPosChanged(const glm::vec2&) {
    _updateClip();
}

void UIPDynamicScroller::onSizeScaled(const glm::vec2&) {
    _updateClip();
}

void UIPDynamicScroller::onZOrderChanged(int) {
    _updateClip();
}

void UIPDynamicScroller::onSizeChanged(const glm::vec2& size) {
    _updateClip();
    if (!mContainer)
        return;
    mContainer->setSize(size);
    scrollToItem(-1);
}

void UIPDynamicScroller::onVisibleChanged(bool visible) {
    if (visible) {
        if (mClipId < 0)
            _updateClip();
        return;
    }
    ui_props::removeClip(mClipId);
    _setTouched(false);
}

void UIPDynamicScroller::onDisabledChanged(bool disabled) {
    if (!disabled || !mTouched)
        return;
    _setTouched(false);
    _send(DragEnded);
}

void UIPDynamicScroller::onColorMatrixChanged(float hue, float saturation, float brightness) {
    if (mContainer)
        mContainer->setColorMatrix(hue, saturation, brightness, true);
}

void UIPDynamicScroller::onRelease() {
    ui_props::removeClip(mClipId);
    mItems.clear();
    UIElement::destroyElement(std::exchange(mContainer, nullptr));
    mTouched = false;
    mMoved = false;
}
