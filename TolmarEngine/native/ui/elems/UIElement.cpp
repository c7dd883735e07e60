#include "TolmarEngine/native/ui/elems/UIElement.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/event.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/props/UIPHint.h"
#include "TolmarEngine/native/ui/elems/props/UIPLayout.h"
#include "TolmarEngine/native/ui/elems/props/UIPMask.h"
#include "TolmarEngine/native/ui/elems/props/UIPText.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kUIQueue = 0;
constexpr float kColorMatrixTolerance = 0.001f;
constexpr unsigned kMaxPathSegment = 64;

// The element count of an array, signed like the pointer differences it is
// compared with.
template <class T, size_t N> constexpr ptrdiff_t ARR_SZ(T (&)[N]) {
    return ptrdiff_t(N);
}

struct UIState {
    UIElement* screen = nullptr;
    std::vector<UIProp*> deletedProps;
    std::vector<UIElement*> deletedElements;
};

UIState gUI;

glm::vec2 renderScreenSize() {
    Render* renderer = render::get();
    return renderer ? renderer->getScreenSize() : glm::vec2(0.0f);
}

// Where an element's reference point lies along one axis of its parent.
float placeOnAxis(unsigned align, float extent, float pos) {
    switch (align) {
    case 1:
        return extent * 0.5f + pos;
    case 2:
        return extent - pos;
    default:
        return pos;
    }
}

// The distance from an element's leading edge to its own reference point.
float anchorShift(unsigned anchor, float size) {
    switch (anchor) {
    case 1:
        return size * 0.5f;
    case 2:
        return size;
    default:
        return 0.0f;
    }
}

// A local-position change that moves the element by `absDelta`: right- and
// bottom-aligned positions grow away from their edge.
glm::vec2 toLocalDelta(const glm::vec2& absDelta, unsigned alignH, unsigned alignV) {
    return glm::vec2(alignH == 2 ? -absDelta.x : absDelta.x, alignV == 2 ? -absDelta.y : absDelta.y);
}

bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) <= kColorMatrixTolerance;
}

} // namespace

// ---- Start and stop

void UIElement::init() {
    msIQEStorage.create(kTouchEntriesPerPage);
    event::regHandler(event::Id::ScreenSizeChanged, _onScreenResize);
    gUI.screen = create("screen", true);
    gUI.screen->mSize = renderScreenSize();
    vary::addHandler(_onFrame, kUIQueue);
}

void UIElement::shutdown() {
    msIQEStorage.destroy();
    vary::removeHandler(_onFrame);
    event::unregHandler(event::Id::ScreenSizeChanged, _onScreenResize);
    destroyElement(gUI.screen);
    gUI.screen = nullptr;
    _deleteQueued();
    UIPText::setTemplateHandler(nullptr);
    UIPHint::shutdown();
}

void UIElement::_onFrame(float) {
    _deleteQueued();
}

void UIElement::_onScreenResize(unsigned short, void*) {
    if (gUI.screen)
        gUI.screen->setSize(renderScreenSize());
}

void UIElement::_deleteQueued() {
    // Deleting may destroy more (a prop's destructor ending a page): take the
    // queues first so those wait for the next step.
    std::vector<UIProp*> props;
    std::vector<UIElement*> elements;
    props.swap(gUI.deletedProps);
    elements.swap(gUI.deletedElements);
    for (UIProp* prop : props)
        delete prop;
    for (UIElement* element : elements)
        delete element;
}

// ---- Creation and tree

UIElement::UIElement(const char* name, bool screenUnits) : mName(name), mScreenUnits(screenUnits) {}

UIElement::~UIElement() = default;

UIElement* UIElement::create(const char* name, bool screenUnits) {
    return new UIElement(name ? name : "", screenUnits);
}

UIElement* UIElement::createChild(const char* name, UIElement* parent, int zOrder, bool screenUnits) {
    UIElement* element = create(name, screenUnits);
    element->setZOrder(zOrder);
    if (parent)
        parent->addChild(element);
    return element;
}

UIElement* UIElement::getScreen() {
    return gUI.screen;
}

void UIElement::addChild(UIElement* child) {
    if (!TOLMAR_SOFT_ASSERT(child))
        return;
    if (child->mParent)
        child->mParent->_unlinkChild(child);
    const UIElement* parent = this;
    while (parent && parent != child)
        parent = parent->mParent;
    if (!TOLMAR_SOFT_ASSERT(parent != child))
        return;
    _linkChild(child);
    child->_updateAbsPos(true);
    child->_pushGlobalZ(getGlobalZOrder());
    if (mHiddenMask != 0)
        child->setHiddenMask(true, mHiddenMask);
    if (UIPLayout* layout = _layout())
        layout->doLayout();
}

void UIElement::removeChild(UIElement* child) {
    if (!TOLMAR_SOFT_ASSERT(child && child->mParent == this))
        return;
    _unlinkChild(child);
    child->_updateAbsPos(true);
    child->_pushGlobalZ(0);
}

void UIElement::removeAllChildren(bool destroy) {
    while (UIElement* child = mFirstChild) {
        if (destroy)
            child->destroy();
        else
            removeChild(child);
    }
}

void UIElement::_linkChild(UIElement* child) {
    if (child->mParent) {
        TOLMAR_SOFT_ASSERT(!"Child element already has a parent!");
        child->mParent->_unlinkChild(child);
    }
    // After the last sibling whose z is not greater: equal z keeps insertion order.
    UIElement* after = mLastChild;
    while (after && after->mZOrder > child->mZOrder)
        after = after->mPrev;
    child->mParent = this;
    child->mPrev = after;
    child->mNext = after ? after->mNext : mFirstChild;
    if (child->mNext)
        child->mNext->mPrev = child;
    else
        mLastChild = child;
    if (after)
        after->mNext = child;
    else
        mFirstChild = child;
}

void UIElement::_unlinkChild(UIElement* child) {
    if (child->mParent != this) {
        TOLMAR_SOFT_ASSERT(!"Child element has a wrong parent!");
        return;
    }
    if (child->mPrev)
        child->mPrev->mNext = child->mNext;
    else
        mFirstChild = child->mNext;
    if (child->mNext)
        child->mNext->mPrev = child->mPrev;
    else
        mLastChild = child->mPrev;
    child->mParent = nullptr;
    child->mPrev = nullptr;
    child->mNext = nullptr;
}

void UIElement::destroy() {
    if (mDeleted)
        return;
    while (UIProp* prop = mFirstProp) {
        mFirstProp = prop->getNext();
        prop->detach();
        gUI.deletedProps.push_back(prop);
    }
    std::memset(mPropsByType, 0, sizeof(mPropsByType));
    while (UIElement* child = mFirstChild)
        child->destroy();
    _forgetMask();
    if (mParent)
        mParent->removeChild(this);
    // A listener may remove itself while told; work on a copy.
    const SimpleArray<Listener*, kMaxListeners> listeners = mListeners;
    mListeners.clear();
    for (Listener* listener : listeners)
        listener->onElementDestroyed(this);
    mName.append("__deleted");
    gUI.deletedElements.push_back(this);
    mDeleted = true;
}

void UIElement::destroyElement(UIElement* element) {
    if (element)
        element->destroy();
}

// ---- Lookups

UIElement* UIElement::getChild(const char* name) const {
    if (!name || !*name)
        return nullptr;
    for (UIElement* child = mFirstChild; child; child = child->mNext)
        if (child->mName == name)
            return child;
    return nullptr;
}

UIElement* UIElement::getChildByPath(const char* path) const {
    if (!path)
        return nullptr;
    const UIElement* current = this;
    const char* parsePos = path;
    while (current) {
        const char* dotPos = std::strchr(parsePos, '.');
        if (!dotPos)
            dotPos = parsePos + std::strlen(parsePos);
        char elemName[kMaxPathSegment];
        if (!TOLMAR_SOFT_ASSERT(dotPos - parsePos < ARR_SZ(elemName)))
            return nullptr;
        std::memcpy(elemName, parsePos, size_t(dotPos - parsePos));
        elemName[dotPos - parsePos] = '\0';
        current = current->getChild(elemName);
        if (*dotPos == '\0')
            return const_cast<UIElement*>(current);
        parsePos = dotPos + 1;
    }
    return nullptr;
}

UIElement* UIElement::findChild(const char* name) const {
    if (UIElement* direct = getChild(name))
        return direct;
    for (UIElement* child = mFirstChild; child; child = child->mNext)
        if (UIElement* found = child->findChild(name))
            return found;
    return nullptr;
}

void UIElement::getPath(String& out, const UIElement* stopAt) const {
    bool stopIsAncestor = false;
    for (const UIElement* e = mParent; e && stopAt; e = e->mParent)
        stopIsAncestor = stopIsAncestor || e == stopAt;
    std::vector<const UIElement*> chain;
    for (const UIElement* e = this; e && !(stopIsAncestor && e == stopAt); e = e->mParent)
        chain.push_back(e);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty())
            out.push('.');
        out.append((*it)->mName);
    }
}

// ---- Props

UIProp* UIElement::_findProp(unsigned type) const {
    if (type < UIProp::NumTyped)
        return mPropsByType[type];
    for (UIProp* prop = mFirstProp; prop; prop = prop->getNext())
        if (prop->getType() == type)
            return prop;
    return nullptr;
}

void UIElement::_attachProp(UIProp* prop) {
    prop->setNext(mFirstProp);
    mFirstProp = prop;
    if (prop->getType() < UIProp::NumTyped)
        mPropsByType[prop->getType()] = prop;
    if (prop->wantsTouch())
        mHasTouchProps = true;
}

UIPLayout* UIElement::_layout() const {
    return static_cast<UIPLayout*>(mPropsByType[UIProp::Layout]);
}

UIMaskData UIElement::getMaskData() const {
    if (!mMaskElement)
        return {};
    const auto* mask = static_cast<const UIPMask*>(mMaskElement->mPropsByType[UIProp::Mask]);
    return mask ? mask->getMaskData() : UIMaskData();
}

// ---- Geometry

glm::vec2 UIElement::_computeTopLeft() const {
    glm::vec2 origin(0.0f);
    glm::vec2 extent;
    if (mParent) {
        origin = mParent->mAbsPos;
        extent = mParent->mSize;
    } else {
        extent = renderScreenSize();
    }
    return origin + glm::vec2(placeOnAxis(mAlignH, extent.x, mPos.x) - anchorShift(mAnchorH, mSize.x),
                              placeOnAxis(mAlignV, extent.y, mPos.y) - anchorShift(mAnchorV, mSize.y));
}

void UIElement::_updateAbsPos(bool recursive) {
    UIPLayout* layout = _layout();
    glm::vec2 placedPos;
    glm::vec2 placedSize;
    if (mParent && layout && layout->getPlacement(placedPos, placedSize)) {
        mAbsPos = placedPos;
        if (placedSize.x > 0.0f && placedSize.y > 0.0f && placedSize != mSize) {
            mSize = placedSize;
            _forEachProp([&](UIProp* prop) { prop->onSizeChanged(mSize); });
        }
    } else {
        mAbsPos = _computeTopLeft();
    }
    if (layout)
        layout->doLayout();
    _forEachProp([&](UIProp* prop) { prop->onPosChanged(mAbsPos); });
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->_updateAbsPos(true);
}

void UIElement::setPos(const glm::vec2& pos, bool moveChildren) {
    if (pos == mPos)
        return;
    if (!moveChildren) {
        // Counter-move the children by the element's absolute move, each in
        // its own alignment, so that they keep their places on the screen.
        const glm::vec2 absMove = toLocalDelta(pos - mPos, mAlignH, mAlignV);
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->mPos -= toLocalDelta(absMove, child->mAlignH, child->mAlignV);
    }
    mPos = pos;
    // The children's positions are relative to this one, so they are placed
    // again in either case; with moveChildren false they land where they were.
    _updateAbsPos(true);
}

void UIElement::setAbsPos(const glm::vec2& absPos, bool moveChildren) {
    const glm::vec2 parentPos = mParent ? mParent->mAbsPos : glm::vec2(0.0f);
    const glm::vec2 change = (absPos - parentPos) - (mAbsPos - parentPos);
    setPos(mPos + toLocalDelta(change, mAlignH, mAlignV), moveChildren);
}

glm::vec2 UIElement::getLocalPoint(unsigned h, unsigned v) const {
    const glm::vec2 corner = mPos - glm::vec2(anchorShift(mAnchorH, mSize.x), anchorShift(mAnchorV, mSize.y));
    return corner + glm::vec2(anchorShift(h, mSize.x), anchorShift(v, mSize.y));
}

glm::vec2 UIElement::getAbsPoint(unsigned h, unsigned v) const {
    return _computeTopLeft() + glm::vec2(anchorShift(h, mSize.x), anchorShift(v, mSize.y));
}

void UIElement::setSize(const glm::vec2& size) {
    if (size == mSize)
        return;
    mSize = size;
    bool laidOut = false;
    if (UIPLayout* parentLayout = mParent ? mParent->_layout() : nullptr) {
        laidOut = parentLayout->doLayout();
        parentLayout->fitToChildren();
    }
    _forEachProp([&](UIProp* prop) { prop->onSizeChanged(mSize); });
    if (!laidOut)
        _updateAbsPos(true);
}

void UIElement::scaleToSize(const glm::vec2& size, bool keepCenter) {
    if (size == mSize)
        return;
    const glm::vec2 ratio(size.x / (mSize.x > 0.0f ? mSize.x : 1.0f),
                          size.y / (mSize.y > 0.0f ? mSize.y : 1.0f));
    if (keepCenter) {
        // The box's top-left moves by half the shrink on screen; the anchor
        // point moves with it by the change of its own offset.
        const glm::vec2 absMove =
            (mSize - size) * 0.5f + glm::vec2(anchorShift(mAnchorH, size.x) - anchorShift(mAnchorH, mSize.x),
                                              anchorShift(mAnchorV, size.y) - anchorShift(mAnchorV, mSize.y));
        mPos += toLocalDelta(absMove, mAlignH, mAlignV);
    }
    _scaleBy(size, ratio);
}

void UIElement::_scaleBy(const glm::vec2& size, const glm::vec2& ratio) {
    mSize = size;
    _updateAbsPos(false);
    _forEachProp([&](UIProp* prop) { prop->onSizeScaled(ratio); });
    for (UIElement* child = mFirstChild; child; child = child->mNext) {
        const glm::vec2 childSize = child->mSize * ratio;
        const glm::vec2 corner = child->getLocalCorner() * ratio;
        child->mPos = corner + glm::vec2(anchorShift(child->mAnchorH, childSize.x),
                                         anchorShift(child->mAnchorV, childSize.y));
        child->_scaleBy(childSize, ratio);
    }
    if (UIPLayout* layout = _layout())
        layout->doLayout();
}

void UIElement::setAlignHV(unsigned alignH, unsigned alignV) {
    TOLMAR_SOFT_ASSERT(alignH < AlignH::Num);
    TOLMAR_SOFT_ASSERT(alignV < AlignV::Num);
    mAlignH = uint8_t(alignH);
    mAlignV = uint8_t(alignV);
    _updateAbsPos(true);
}

void UIElement::setAnchorHV(unsigned anchorH, unsigned anchorV) {
    TOLMAR_SOFT_ASSERT(anchorH < AnchorH::Num);
    TOLMAR_SOFT_ASSERT(anchorV < AnchorV::Num);
    mAnchorH = uint8_t(anchorH);
    mAnchorV = uint8_t(anchorV);
    _updateAbsPos(true);
}

void UIElement::setAlign(unsigned align) {
    if (!TOLMAR_SOFT_ASSERT(align < Align::Num))
        return;
    setAlignHV(align % 3, align / 3);
}

void UIElement::setAnchor(unsigned anchor) {
    if (!TOLMAR_SOFT_ASSERT(anchor < Anchor::Num))
        return;
    setAnchorHV(anchor % 3, anchor / 3);
}

void UIElement::setAlignAndAnchor(unsigned align, unsigned anchor) {
    setAlign(align);
    setAnchor(anchor);
}

// ---- Z order

void UIElement::setZOrder(int z) {
    if (z == mZOrder)
        return;
    UIElement* parent = mParent;
    if (parent)
        parent->_unlinkChild(this);
    mZOrder = z;
    if (parent)
        parent->_linkChild(this);
    _pushGlobalZ(parent ? parent->getGlobalZOrder() : 0);
}

int UIElement::getGlobalZOrder() const {
    int z = 0;
    for (const UIElement* e = this; e; e = e->mParent)
        z += e->mZOrder;
    return z;
}

void UIElement::setGlobalZOrder(int z) {
    if (!mParent)
        return;
    setZOrder(z - mParent->getGlobalZOrder());
}

void UIElement::_pushGlobalZ(int parentGlobalZ) {
    const int globalZ = parentGlobalZ + mZOrder;
    _forEachProp([&](UIProp* prop) { prop->onZOrderChanged(globalZ); });
    for (UIElement* child = mFirstChild; child; child = child->mNext)
        child->_pushGlobalZ(globalZ);
}

void UIElement::setScale(const glm::vec2& scale, bool recursive) {
    mScale = scale;
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setScale(scale, true);
}

Rect<float> UIElement::getScreenRect(glm::vec2& inflate) const {
    Rect<float> rect;
    if (mScreenUnits) {
        rect = {mAbsPos.x, mAbsPos.y, mSize.x, mSize.y};
    } else {
        glm::vec2 camera(0.0f);
        if (Render* renderer = render::get()) {
            Camera2D& camera2D = renderer->getCamera2D();
            camera = camera2D.getPosition() + camera2D.getOffset();
        }
        const glm::vec2 pos = mScale * mAbsPos - (camera - renderScreenSize() * 0.5f);
        const glm::vec2 size = mScale * mSize;
        rect = {pos.x, pos.y, size.x, size.y};
        inflate *= mScale;
    }
    rect.expand(inflate.x, inflate.y);
    return rect;
}

Rect<float> UIElement::getScreenRect() const {
    glm::vec2 none(0.0f);
    return getScreenRect(none);
}

// ---- Visibility

void UIElement::setVisible(bool visible) {
    if (visible == mVisible)
        return;
    const bool wasShown = isShown();
    mVisible = visible;
    if (isShown() != wasShown)
        _forEachProp([&](UIProp* prop) { prop->onVisibleChanged(isShown()); });
    for (UIElement* child = mFirstChild; child; child = child->mNext)
        child->setVisible(visible);
}

void UIElement::setHidden(bool hide, unsigned reason) {
    setHiddenMask(hide, uint8_t(1u << reason));
}

void UIElement::setHiddenMask(bool set, uint8_t bits) {
    const bool proceeds = set ? (mHiddenMask & bits) == 0 : (mHiddenMask & bits) != 0;
    if (!proceeds)
        return;
    const bool wasEmpty = mHiddenMask == 0;
    mHiddenMask = set ? uint8_t(mHiddenMask | bits) : uint8_t(mHiddenMask & ~bits);
    if (wasEmpty != (mHiddenMask == 0))
        _forEachProp([&](UIProp* prop) { prop->onVisibleChanged(isShown()); });
    for (UIElement* child = mFirstChild; child; child = child->mNext)
        child->setHiddenMask(set, bits);
}

// ---- Alpha, disabled, colour matrix

void UIElement::_notifyAlpha() {
    const float alpha = mAlpha * mFadeAlpha;
    _forEachProp([&](UIProp* prop) { prop->onAlphaChanged(alpha); });
}

void UIElement::setAlpha(float alpha, bool recursive) {
    if (alpha == mAlpha)
        return;
    mAlpha = alpha;
    _notifyAlpha();
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setAlpha(alpha, true);
}

void UIElement::multiplyAlpha(float factor, bool recursive) {
    if (factor == 1.0f)
        return;
    mAlpha *= factor;
    _notifyAlpha();
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->multiplyAlpha(factor, true);
}

void UIElement::setFadeAlpha(float fade, bool recursive) {
    if (fade == mFadeAlpha)
        return;
    mFadeAlpha = fade;
    _notifyAlpha();
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setFadeAlpha(fade, true);
}

void UIElement::setDisabled(bool disabled, bool recursive) {
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    _forEachProp([&](UIProp* prop) { prop->onDisabledChanged(disabled); });
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setDisabled(disabled, true);
}

void UIElement::setColorMatrix(float hue, float saturation, float brightness, bool recursive) {
    if (nearlyEqual(hue, mHue) && nearlyEqual(saturation, mSaturation) &&
        nearlyEqual(brightness, mBrightness))
        return;
    mUseColorMatrix = true;
    mHue = hue;
    mSaturation = saturation;
    mBrightness = brightness;
    _forEachProp([&](UIProp* prop) { prop->onColorMatrixChanged(hue, saturation, brightness); });
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setColorMatrix(hue, saturation, brightness, true);
}

void UIElement::setHue(float hue, bool recursive) {
    setColorMatrix(hue, mSaturation, mBrightness, false);
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setHue(hue, true);
}

void UIElement::setSaturation(float saturation, bool recursive) {
    setColorMatrix(mHue, saturation, mBrightness, false);
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setSaturation(saturation, true);
}

void UIElement::setBrightness(float brightness, bool recursive) {
    setColorMatrix(mHue, mSaturation, brightness, false);
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setBrightness(brightness, true);
}

// ---- Mask

void UIElement::_forgetMask() {
    if (!mMaskElement)
        return;
    if (auto* mask = static_cast<UIPMask*>(mMaskElement->mPropsByType[UIProp::Mask]))
        mask->removeDependedElement(this);
    mMaskElement = nullptr;
}

void UIElement::setMask(UIElement* maskElement, bool recursive) {
    if (maskElement != this && maskElement != mMaskElement) {
        _forgetMask();
        UIPMask* mask = maskElement ? maskElement->getProp<UIPMask>() : nullptr;
        const UIMaskData data = mask ? mask->getMaskData() : UIMaskData();
        _forEachProp([&](UIProp* prop) { prop->onMaskChanged(data); });
        mMaskElement = maskElement;
        if (mask)
            mask->addDependedElement(this);
    }
    if (recursive)
        for (UIElement* child = mFirstChild; child; child = child->mNext)
            child->setMask(maskElement, true);
}

// ---- Per-frame update

void UIElement::updateProps(float dt) {
    if (!isShown() || mDisabled)
        return;
    for (UIElement* child = mFirstChild; child; child = child->mNext)
        child->updateProps(dt);
    _forEachProp([&](UIProp* prop) { prop->update(dt); });
}
