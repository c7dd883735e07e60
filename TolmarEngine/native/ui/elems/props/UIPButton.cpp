#include "TolmarEngine/native/ui/elems/props/UIPButton.h"

#include "TolmarEngine/native/app_state.h"
#include "TolmarEngine/native/game/GameSound/GameSound.h"
#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/graphics/Render.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/UIPScroller.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// A pressed button whose element moved further than this (a scroller moved
// it) is no longer pressed.
constexpr float kMaxPressMoveSquared = 400.0f;
constexpr float kDragStartSquared = 10.0f;
constexpr float kPulseMinPhase = 1.1920929e-7f;
constexpr float kPulseHiddenBelow = 0.001f;

struct RadioGroup {
    std::string name;
    std::vector<UIPButton*> props;
};

struct ButtonGlobals {
    std::vector<RadioGroup> groups;
    UIPButton::ElementHandler clickHandler;
    UIPButton::ElementHandler altPressHandler;
};

ButtonGlobals gButtons;

int findGroup(const std::string& name) {
    for (size_t i = 0; i < gButtons.groups.size(); ++i)
        if (gButtons.groups[i].name == name)
            return int(i);
    return -1;
}

Rect<float> intersect(const Rect<float>& a, const Rect<float>& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

glm::vec2 whole(const glm::vec2& v) {
    return glm::vec2(glm::ivec2(v));
}

} // namespace

UIPButton::UIPButton(UIElement* owner) : UIProp(owner, true) {}

UIPButton::~UIPButton() {
    onRelease();
}

// ---- States

void UIPButton::_setState(int state, bool force) {
    if (!TOLMAR_SOFT_ASSERT(state < State::Num))
        return;
    if (state == mState && !force)
        return;
    _applyPlacement(mStates[mState], true);
    _showState(state);
}

void UIPButton::_showState(int state) {
    mState = state;
    const StateInfo& info = mStates[state];
    if (info.material)
        _makeSprites(info.material);
    if (mHighlightSprite) {
        if (state == State::Pressed)
            mHighlightSprite->setVisible(true);
        else if (state == State::Normal)
            mHighlightSprite->setVisible(false);
    }
    _applyColour();
    _applyPlacement(info, false);
}

void UIPButton::_makeSprites(Material* material) {
    const glm::vec2 elementSize = mOwner->getSize();
    if (!mSprite) {
        mSprite = createSprite(material, 0);
        if (elementSize == glm::vec2(0.0f))
            mOwner->setSize(mSprite->getSize());
        else if (!mUseMaterialSize)
            mSprite->setSize(elementSize);
    }
    if (mHighlight && !mHighlightSprite) {
        mHighlightSprite = createSprite(material, 1);
        mHighlightSprite->setVisible(false);
        mHighlightSprite->setBlendMode(BM_ADDITIVE);
        if (!mUseMaterialSize)
            mHighlightSprite->setSize(mOwner->getSize());
    }
    for (Sprite* sprite : {mSprite, mHighlightSprite}) {
        if (!sprite)
            continue;
        sprite->setMaterial(material, mUseMaterialSize);
        if (mUseMaterialSize)
            sprite->setPosition(mOwner->getAbsPos());
    }
}

void UIPButton::_applyColour() {
    const float alpha = mOwner->getAlpha() * mOwner->getFadeAlpha();
    const uint32_t colour = mStates[mState].colour;
    if (mSprite) {
        mSprite->setColor(colour);
        mSprite->setAlpha(alpha);
    }
    if (mHighlightSprite) {
        mHighlightSprite->setColor(colour);
        mHighlightSprite->setAlpha(alpha * mHighlightAlpha);
    }
}

void UIPButton::_applyPlacement(const StateInfo& info, bool undo) {
    if (info.offset != glm::vec2(0.0f))
        mOwner->setPos(mOwner->getPos() + (undo ? -info.offset : info.offset));
    if (info.scale != glm::vec2(1.0f)) {
        // A zero scale cannot be undone by division; that axis keeps its size.
        const glm::vec2 size = mOwner->getSize();
        glm::vec2 scaled = size * info.scale;
        if (undo)
            scaled = glm::vec2(info.scale.x != 0.0f ? size.x / info.scale.x : size.x,
                               info.scale.y != 0.0f ? size.y / info.scale.y : size.y);
        mOwner->scaleToSize(scaled, false);
    }
}

void UIPButton::setStateInfo(int state, const char* materialName, const glm::vec2& offset,
                             const glm::vec2& scale, uint32_t colour) {
    Material* material = nullptr;
    if (materialName && *materialName) {
        material = Material::get(materialName);
        if (!material) {
            String path;
            mOwner->getPath(path);
            LOG_ERROR("Fail to set button state info of UI element at path '%s', material with name '%s' not "
                      "found!\n",
                      path.data(), materialName);
        }
    }
    setStateMaterial(state, material, offset, scale, colour);
}

void UIPButton::setStateMaterial(int state, Material* material, const glm::vec2& offset,
                                 const glm::vec2& scale, uint32_t colour) {
    if (!TOLMAR_SOFT_ASSERT(state < State::Num) || !mOwner)
        return;
    StateInfo& info = mStates[state];
    if (material)
        material->addRef();
    if (info.material)
        info.material->release();
    info.material = material;
    // The shown state's old placement goes before the new one is applied,
    // so the element ends at its base place plus the new offset and scale.
    if (state == mState)
        _applyPlacement(info, true);
    info.offset = offset;
    info.scale = scale;
    info.colour = colour;
    if (state == mState)
        _showState(state);
    if (state == State::Normal && mUseMaterialSize && material)
        mOwner->setSize(material->getPixelSize());
}

void UIPButton::setUseMaterialSize(bool use) {
    mUseMaterialSize = use;
    if (!use || !mOwner)
        return;
    if (Material* normal = mStates[State::Normal].material)
        mOwner->setSize(normal->getPixelSize());
    // Sprites made while the element's size ruled keep that size otherwise,
    // until the next change of state redraws them at the material's.
    if (Material* shown = mStates[mState].material)
        for (Sprite* sprite : {mSprite, mHighlightSprite})
            if (sprite) {
                sprite->setMaterial(shown, true);
                sprite->setPosition(mOwner->getAbsPos());
            }
}

void UIPButton::setTouchPadding(const glm::vec2& padding) {
    setTouchPadding(padding, padding, false);
}

void UIPButton::setTouchPadding(const glm::vec2& leftTop, const glm::vec2& rightBottom, bool relative) {
    mPadding[0] = leftTop.x;
    mPadding[1] = leftTop.y;
    mPadding[2] = rightBottom.x;
    mPadding[3] = rightBottom.y;
    mPaddingRelative = relative;
}

void UIPButton::setHighlight(bool highlight) {
    mHighlight = highlight;
    if (!highlight && mHighlightSprite)
        mHighlightSprite->setVisible(false);
}

void UIPButton::setPulse(float fadeInTime, float fadeOutTime, int firstPhase, unsigned curve) {
    mPulseFadeIn = fadeInTime;
    mPulseFadeOut = fadeOutTime;
    mPulsePhase = firstPhase;
    mPulseCurve = curve;
    mPulseTime = 0.0f;
}

void UIPButton::setRepeatInterval(float seconds) {
    mRepeatInterval = std::max(seconds, 0.0f);
    mRepeat = mRepeatInterval > 0.0f;
}

void UIPButton::setSpriteFlag(unsigned flag, bool on) {
    for (Sprite* sprite : {mSprite, mHighlightSprite})
        if (sprite)
            sprite->setFlag(flag, on);
}

bool UIPButton::getDragInfo(glm::vec2* lastPosition, glm::vec2* distance) const {
    if (!mDraggable)
        return false;
    if (lastPosition)
        *lastPosition = mLastDragPos;
    if (distance)
        *distance = mDragDistance;
    return true;
}

void UIPButton::setClickCallback(std::function<void()> callback) {
    if (!callback || !mOwner)
        return;
    mOwner->setEventHandler([callback = std::move(callback)](unsigned propType, unsigned code, uint64_t) {
        if (propType != kType || code != Click)
            return false;
        callback();
        return true;
    });
}

void UIPButton::setGlobalClickHandler(ElementHandler handler) {
    gButtons.clickHandler = std::move(handler);
}

void UIPButton::setGlobalAltPressHandler(ElementHandler handler) {
    gButtons.altPressHandler = std::move(handler);
}

// ---- Modes and radio groups

void UIPButton::setMode(int mode) {
    if (!TOLMAR_SOFT_ASSERT(mode < Mode::Num) || !TOLMAR_SOFT_ASSERT(mode != Mode::Radio))
        return;
    _leaveGroup();
    mMode = mode;
}

void UIPButton::createGroup(const std::string& groupName) {
    if (!TOLMAR_SOFT_ASSERT(!groupName.empty()))
        return;
    const int index = findGroup(groupName);
    if (!TOLMAR_SOFT_ASSERT(index < 0))
        return;
    gButtons.groups.push_back({groupName, {}});
}

void UIPButton::setGroup(const std::string& groupName) {
    _leaveGroup();
    if (!TOLMAR_SOFT_ASSERT(!groupName.empty()))
        return;
    const int index = findGroup(groupName);
    if (!TOLMAR_SOFT_ASSERT(index >= 0))
        return;
    std::vector<UIPButton*>& props = gButtons.groups[size_t(index)].props;
    const auto findIt = std::find(props.begin(), props.end(), this);
    if (!TOLMAR_SOFT_ASSERT(findIt == props.end()))
        return;
    props.push_back(this);
    mMode = Mode::Radio;
}

void UIPButton::_leaveGroup() {
    if (mMode != Mode::Radio)
        return;
    mMode = Mode::Plain;
    for (auto group = gButtons.groups.begin(); group != gButtons.groups.end(); ++group) {
        const auto it = std::find(group->props.begin(), group->props.end(), this);
        if (it == group->props.end())
            continue;
        group->props.erase(it);
        if (group->props.empty())
            gButtons.groups.erase(group);
        return;
    }
}

void UIPButton::setSelected(bool selected) {
    mSelected = selected;
    if (mMode == Mode::Plain || !mOwner)
        return;
    _setState(selected ? State::Selected : State::Normal);
    if (!selected || mMode != Mode::Radio)
        return;
    // The others of every group holding this button become pressable again;
    // this one cannot be pressed while selected. Copies: unselecting may
    // change the groups.
    std::vector<UIPButton*> others;
    for (const RadioGroup& group : gButtons.groups)
        if (std::find(group.props.begin(), group.props.end(), this) != group.props.end())
            for (UIPButton* other : group.props)
                if (other != this)
                    others.push_back(other);
    for (UIPButton* other : others) {
        if (!other->mOwner)
            continue;
        other->mOwner->setDisabled(false, true);
        other->setSelected(false);
    }
    mOwner->setDisabled(true, true);
}

// ---- Touches

bool UIPButton::_send(unsigned code, uint64_t param) {
    if (!mOwner)
        return false;
    mOwner->sendEvent(mOwner, kType, code, param);
    return mOwner != nullptr;
}

Rect<float> UIPButton::_touchRect() const {
    Rect<float> rect = mOwner->getScreenRect();
    float left = mPadding[0];
    float top = mPadding[1];
    float right = mPadding[2];
    float bottom = mPadding[3];
    if (mPaddingRelative) {
        left *= rect.w;
        right *= rect.w;
        top *= rect.h;
        bottom *= rect.h;
    }
    rect.x -= left;
    rect.y -= top;
    rect.grow(left + right, top + bottom);
    if (const UIElement* mask = mOwner->getMask())
        rect = intersect(rect, mask->getScreenRect());
    UIPScroller::clipToScroller(mOwner, rect);
    return rect;
}

bool UIPButton::_movedFromPress() const {
    const glm::vec2 moved = mOwner->getAbsPos() - mPressPos;
    return glm::dot(moved, moved) > kMaxPressMoveSquared;
}

bool UIPButton::onTouch(InputEvent& touch) {
    if (touch.changed.count == 0 || mState == State::Disabled || !mOwner)
        return false;
    if (mMainTouchOnly && touch.kind > 2)
        return false;
    const Rect<float> rect = _touchRect();
    switch (touch.kind) {
    case 0:
        return _onBegan(touch, rect);
    case 1:
        return _onMoved(touch, rect);
    case 2:
        return _onEnded(touch, rect);
    case kAltPress:
        return _onAltPress(touch, rect);
    case kAltRelease:
        return _onAltRelease(touch, rect);
    default:
        return false;
    }
}

bool UIPButton::_onBegan(const InputEvent& touch, const Rect<float>& rect) {
    if (mPressed || !ui_props::contains(rect, touch.changed.positions[0]))
        return false;
    mPressed = true;
    mLastDragPos = glm::vec2(0.0f);
    if (mHeldBySecondPath) {
        if (!_send(Released, 2))
            return true;
        _setState(State::Normal);
    } else {
        if (!_send(Press))
            return true;
        _setState(State::Pressed);
    }
    mPressPos = mOwner->getAbsPos();
    mDragDistance = glm::vec2(0.0f);
    mRepeatTime = 0.0f;
    return true;
}

bool UIPButton::_onMoved(const InputEvent& touch, const Rect<float>& rect) {
    if (!mPressed)
        return false;
    if (mDraggable) {
        if (!mDragging && glm::dot(mDragDistance, mDragDistance) > kDragStartSquared) {
            mDragging = true;
            if (!_send(DragStarted))
                return true;
        }
        const glm::vec2 position = touch.changed.positions[0];
        const glm::vec2 move = whole(position - touch.changed.previousPositions[0]);
        mDragDistance += move;
        if (!_send(DragMove, ui_props::packPair(int(move.x), int(move.y))))
            return true;
        const glm::vec2 at = whole(position);
        if (!_send(DragPosition, ui_props::packPair(int(at.x), int(at.y))))
            return true;
        mLastDragPos = position;
        return true;
    }
    int target;
    if (_movedFromPress()) {
        if (mHeldBySecondPath)
            return true;
        mPressed = false;
        target = mSelected ? State::Selected : State::Normal;
    } else {
        bool inside = false;
        for (uint32_t i = 0; i < touch.changed.count && i < InputEvent::kMaxTouches; ++i)
            inside = inside || ui_props::contains(rect, touch.changed.positions[i]);
        target = inside ? State::Pressed : (mSelected ? State::Selected : State::Normal);
    }
    if (target != mState) {
        if (!_send(target == State::Pressed ? Press : Released))
            return true;
        _setState(target);
    }
    return true;
}

bool UIPButton::_onEnded(const InputEvent& touch, const Rect<float>& rect) {
    if (!mPressed)
        return false;
    if (mMode == Mode::Plain)
        _setState(State::Normal);
    for (uint32_t i = 0; i < touch.changed.count && i < InputEvent::kMaxTouches; ++i) {
        if (mDragging && mLastDragPos == touch.changed.previousPositions[i]) {
            mDragging = false;
            if (!_send(Released) || !_send(DragEnded))
                return true;
            mPressed = false;
            mDragDistance = glm::vec2(0.0f);
            return true;
        }
        if (!ui_props::contains(rect, touch.changed.positions[i]))
            continue;
        if (!(mHeldBySecondPath ? _send(Press, 2) : _send(Released)))
            return true;
        if (mMode != Mode::Plain) {
            setSelected(!mSelected);
            if (!_send(mSelected ? BecameSelected : BecameUnselected))
                return true;
        }
        mPressed = false;
        if (mHeldBySecondPath && _movedFromPress()) {
            mDragDistance = glm::vec2(0.0f);
            return true;
        }
        if (!mSilent)
            _playClick();
        mDragDistance = glm::vec2(0.0f);
        _send(Click);
        return true;
    }
    mPressed = false;
    return false;
}

void UIPButton::_playClick() {
    if (!mClickSound.empty())
        GameSound::playTemplate(mClickSound.c_str());
    else if (const ElementHandler handler = gButtons.clickHandler)
        handler(mOwner);
    else
        GameSound::playTemplate("click");
}

bool UIPButton::_onAltPress(const InputEvent& touch, const Rect<float>& rect) {
    if (mHeldBySecondPath || !ui_props::contains(rect, touch.changed.positions[0]))
        return mHeldBySecondPath;
    if (!_send(Press, 1))
        return true;
    _setState(State::Pressed);
    mHeldBySecondPath = true;
    if (const ElementHandler handler = gButtons.altPressHandler)
        handler(mOwner);
    return true;
}

bool UIPButton::_onAltRelease(const InputEvent& touch, const Rect<float>& rect) {
    if (!mHeldBySecondPath || ui_props::contains(rect, touch.changed.positions[0]))
        return false;
    if (!mPressed && !_send(Released, 1))
        return false;
    _setState(mSelected ? State::Selected : State::Normal);
    mHeldBySecondPath = false;
    return false;
}

void UIPButton::cancelPress(bool silent) {
    if (!mOwner)
        return;
    if (mDragging) {
        mDragging = false;
        if (!silent && !_send(DragEnded))
            return;
    }
    if (mPressed || mHeldBySecondPath) {
        mPressed = false;
        mHeldBySecondPath = false;
        if (!silent && !_send(Released))
            return;
    }
    if (mHighlightSprite)
        mHighlightSprite->setVisible(false);
    if (mMode == Mode::Plain)
        _setState(mOwner->isDisabled() ? State::Disabled : State::Normal);
}

// ---- Per frame

void UIPButton::update(float dt) {
    if (mHighlightSprite && mPulseFadeIn > 0.0f)
        _updatePulse(dt);
    if (!mPressed || !mRepeat)
        return;
    mRepeatTime += dt;
    while (mRepeatTime >= mRepeatInterval) {
        mRepeatTime -= mRepeatInterval;
        if (!_send(Click))
            return;
    }
}

float UIPButton::_pulseCurve(float v) const {
    switch (mPulseCurve) {
    case 0:
        return pulseLinear(v);
    case 1:
        return pulseEaseIn(v);
    case 2:
        return pulseEaseOut(v);
    default:
        return pulseStep(v);
    }
}

void UIPButton::_updatePulse(float dt) {
    const bool fadingIn = (mPulsePhase & 1) == 0;
    mPulseTime += dt;
    const float v = mPulseTime / std::max(fadingIn ? mPulseFadeIn : mPulseFadeOut, kPulseMinPhase);
    if (v >= 1.0f) {
        mHighlightSprite->setAlpha(fadingIn ? mHighlightAlpha : 0.0f);
        mPulseTime = 0.0f;
        const int endedPhase = mPulsePhase;
        mPulsePhase = endedPhase == INT_MAX ? 1 : endedPhase + 1;
        if (endedPhase == -1)
            mPulseFadeIn = 0.0f;
        return;
    }
    float c = std::clamp(_pulseCurve(v), 0.0f, 1.0f);
    if (!fadingIn)
        c = 1.0f - c;
    if (c <= kPulseHiddenBelow) {
        mHighlightSprite->setVisible(false);
        return;
    }
    mHighlightSprite->setVisible(true);
    mHighlightSprite->setAlpha(c * mHighlightAlpha);
}

// ---- Notifications

void UIPButton::onPosChanged(const glm::vec2& absPos) {
    for (Sprite* sprite : {mSprite, mHighlightSprite})
        if (sprite)
            sprite->setPosition(absPos);
}

void UIPButton::onSizeChanged(const glm::vec2& size) {
    if (mUseMaterialSize)
        return;
    for (Sprite* sprite : {mSprite, mHighlightSprite})
        if (sprite)
            sprite->setSize(size);
}

void UIPButton::onSizeScaled(const glm::vec2& ratio) {
    for (Sprite* sprite : {mSprite, mHighlightSprite})
        if (sprite)
            sprite->setSize(mUseMaterialSize ? sprite->getSize() * ratio : mOwner->getSize());
    if (!mPaddingRelative) {
        mPadding[0] *= ratio.x;
        mPadding[2] *= ratio.x;
        mPadding[1] *= ratio.y;
        mPadding[3] *= ratio.y;
    }
}

void UIPButton::onVisibleChanged(bool visible) {
    if (mSprite)
        mSprite->setVisible(visible);
    if (visible)
        return;
    if (mHighlightSprite)
        mHighlightSprite->setVisible(false);
    cancelPress(false);
}

void UIPButton::onZOrderChanged(int globalZ) {
    if (mSprite)
        mSprite->setLayer(globalZ);
    if (mHighlightSprite)
        mHighlightSprite->setLayer(globalZ + 1);
}

void UIPButton::onAlphaChanged(float alpha) {
    if (mSprite)
        mSprite->setAlpha(alpha);
    if (mHighlightSprite)
        mHighlightSprite->setAlpha(alpha * mHighlightAlpha);
}

void UIPButton::onDisabledChanged(bool disabled) {
    if (disabled) {
        cancelPress(false);
        if (mOwner)
            _setState(State::Disabled);
    } else {
        _setState(State::Normal);
    }
}

void UIPButton::onColorMatrixChanged(float hue, float saturation, float brightness) {
    for (Sprite* sprite : {mSprite, mHighlightSprite})
        if (sprite)
            applyColorMatrix(sprite, hue, saturation, brightness);
}

void UIPButton::onMaskChanged(const UIMaskData& mask) {
    for (Sprite* sprite : {mSprite, mHighlightSprite})
        if (sprite)
            sprite->setMask(mask);
}

void UIPButton::onRelease() {
    _leaveGroup();
    Sprite::destroy(mSprite);
    Sprite::destroy(mHighlightSprite);
    mSprite = nullptr;
    mHighlightSprite = nullptr;
    for (StateInfo& info : mStates) {
        if (info.material)
            info.material->release();
        info.material = nullptr;
    }
}
