#include "TolmarEngine/native/ui/elems/props/UIPSlider.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/ui/elems/UIElement.h"
#include "TolmarEngine/native/ui/elems/props/prop_helpers.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {

constexpr int kTrackLayer = 1;
constexpr int kThumbLayer = 2;

Material* findMaterial(const char* name) {
    return name ? Material::get(name) : nullptr;
}

void retain(Material*& slot, Material* material) {
    if (material)
        material->addRef();
    if (slot)
        slot->release();
    slot = material;
}

} // namespace

UIPSlider::~UIPSlider() {
    _deleteSprites();
    retain(mThumbMaterial, nullptr);
    retain(mThumbPressedMaterial, nullptr);
}

void UIPSlider::_deleteSprites() {
    Sprite* sprites[] = {mThumb, mTrackBefore.sprite, mTrackAfter.sprite};
    ui_props::destroy(sprites);
    mThumb = nullptr;
    mTrackBefore = Track();
    mTrackAfter = Track();
}

void UIPSlider::setup(uint32_t sliderType, const char* thumb, const char* thumbPressed,
                      const char* trackBefore, const char* trackAfter, bool nearest) {
    setup(sliderType, findMaterial(thumb), findMaterial(thumbPressed), findMaterial(trackBefore),
          findMaterial(trackAfter), nearest);
}

void UIPSlider::setup(uint32_t sliderType, Material* thumb, Material* thumbPressed, Material* trackBefore,
                      Material* trackAfter, bool nearest) {
    if (!TOLMAR_SOFT_ASSERT(sliderType < SliderType::Num) || !mOwner)
        return;
    mSliderType = sliderType;
    retain(mThumbMaterial, thumb);
    retain(mThumbPressedMaterial, thumbPressed);
    _deleteSprites();
    mThumb = thumb ? createSprite(thumb, kThumbLayer) : nullptr;
    for (auto [track, material] :
         {std::pair{&mTrackBefore, trackBefore}, std::pair{&mTrackAfter, trackAfter}}) {
        Material* clone = material ? Material::clone(material, nullptr) : nullptr;
        if (!clone)
            continue;
        track->sprite = createSprite(clone, kTrackLayer);
        clone->release(); // the sprite holds it
        if (nearest)
            track->sprite->addFlag(SPRITE_FLAG_NEAREST);
        track->length = track->sprite->getSize().x;
        track->texRect = clone->getRect();
    }
    _layout();
}

void UIPSlider::setValue(float percent) {
    if (!TOLMAR_SOFT_ASSERT(mSliderType < SliderType::Num) || percent == mValue || !mOwner)
        return;
    const int axis = _axis();
    const float thumb = mThumb ? mThumb->getSize()[axis] : 0.0f;
    const float length = mOwner->getSize()[axis];
    setValueAtPos(thumb * 0.5f + percent * 0.01f * (length - thumb));
}

bool UIPSlider::setValueAtPos(float pos) {
    if (!TOLMAR_SOFT_ASSERT(mSliderType < SliderType::Num) || !mOwner)
        return false;
    const int axis = _axis();
    const float thumb = mThumb ? mThumb->getSize()[axis] : 0.0f;
    const float length = mOwner->getSize()[axis];
    float value = 0.0f;
    // The value runs over the length the thumb's centre can travel; a slider
    // no longer than its thumb has none.
    if (TOLMAR_SOFT_ASSERT(length > thumb)) {
        const float half = thumb * 0.5f;
        value = (std::clamp(pos, half, length - half) - half) / (length - thumb) * 100.0f;
    }
    if (value == mValue)
        return false;
    mValue = value;
    _layout();
    return true;
}

void UIPSlider::_layout() {
    if (!mOwner)
        return;
    const glm::vec2 origin = mOwner->getAbsPos();
    const glm::vec2 size = mOwner->getSize();
    const int axis = _axis();
    const glm::vec2 thumb = mThumb ? mThumb->getSize() : glm::vec2(0.0f);
    const float p = float(int(mValue * 0.01f * (size[axis] - thumb[axis]) + thumb[axis] * 0.5f));
    if (mThumb) {
        glm::vec2 centre = origin + size * 0.5f;
        centre[axis] = origin[axis] + p;
        mThumb->setPosition(centre - thumb * 0.5f);
    }
    const float middle = origin.y + size.y * 0.5f;
    if (Sprite* before = mTrackBefore.sprite) {
        glm::vec4 rect = mTrackBefore.texRect;
        rect.z = rect.x + mValue * 0.01f * (mTrackBefore.texRect.z - mTrackBefore.texRect.x);
        before->getMaterial()->setRect(rect);
        before->setSize({p, before->getSize().y});
        before->setPosition({origin.x, middle - before->getSize().y * 0.5f});
    }
    if (Sprite* after = mTrackAfter.sprite) {
        glm::vec4 rect = mTrackAfter.texRect;
        rect.x = rect.z - (100.0f - mValue) * 0.01f * (mTrackAfter.texRect.z - mTrackAfter.texRect.x);
        after->getMaterial()->setRect(rect);
        after->setSize({size.x - p, after->getSize().y});
        after->setPosition({origin.x + p, middle - after->getSize().y * 0.5f});
    }
}

// ---- Touches

bool UIPSlider::_send(unsigned code, uint64_t param) {
    mOwner->sendEvent(mOwner, kType, code, param);
    return mOwner != nullptr;
}

bool UIPSlider::_slideTo(const glm::vec2& point) {
    const int axis = _axis();
    if (setValueAtPos(float(int(point[axis] - mOwner->getAbsPos()[axis]))))
        return _send(Changed, uint64_t(int64_t(int(mValue))));
    return true;
}

void UIPSlider::_setThumbLook(Material* material) {
    if (mThumb && material)
        mThumb->setMaterial(material, false);
}

bool UIPSlider::onTouch(InputEvent& touch) {
    if (touch.changed.count == 0 || !mOwner)
        return false;
    const Rect<float> area = ui_props::absRect(mOwner);
    if (touch.kind == 0) {
        const int inside = mPressed ? -1 : ui_props::firstInside(touch, area);
        if (inside < 0)
            return false;
        const glm::vec2 point = touch.changed.positions[inside];
        mPressed = true;
        mLastTouch = point;
        _setThumbLook(mThumbPressedMaterial);
        if (_send(Pressed, 0))
            _slideTo(point);
        return true;
    }
    if ((touch.kind != 1 && touch.kind != 2) || !mPressed)
        return false;
    // The held touch continues where a point's previous position is the last
    // one seen, or any point inside the slider.
    const uint32_t count = std::min(touch.changed.count, InputEvent::kMaxTouches);
    for (uint32_t i = 0; i < count; ++i) {
        const glm::vec2 moved = touch.changed.previousPositions[i] - mLastTouch;
        const glm::vec2 point = touch.changed.positions[i];
        if (glm::dot(moved, moved) >= 1.0f && !ui_props::contains(area, point))
            continue;
        mLastTouch = point;
        if (touch.kind == 1) {
            _slideTo(point);
            return true;
        }
        mPressed = false;
        _setThumbLook(mThumbMaterial);
        if (_slideTo(point))
            _send(Released, 0);
        return false;
    }
    return false;
}

void UIPSlider::_releaseThumb() {
    mPressed = false;
    _setThumbLook(mThumbMaterial);
    _send(Released, 0);
}

// ---- Notifications

void UIPSlider::onPosChanged(const glm::vec2&) {
    _layout();
}

void UIPSlider::onSizeChanged(const glm::vec2&) {
    _layout();
}

void UIPSlider::onSizeScaled(const glm::vec2& ratio) {
    if (mThumb)
        mThumb->setSize(mThumb->getSize() * ratio);
    for (Track* track : {&mTrackBefore, &mTrackAfter}) {
        if (track->sprite)
            track->sprite->setSize(track->sprite->getSize() * ratio);
        track->length *= ratio.x;
    }
    _layout();
}

void UIPSlider::onVisibleChanged(bool visible) {
    Sprite* const sprites[] = {mThumb, mTrackBefore.sprite, mTrackAfter.sprite};
    ui_props::setVisible(sprites, visible);
}

void UIPSlider::onZOrderChanged(int globalZ) {
    if (mThumb)
        mThumb->setLayer(globalZ + kThumbLayer);
    Sprite* const tracks[] = {mTrackBefore.sprite, mTrackAfter.sprite};
    ui_props::setLayer(tracks, globalZ + kTrackLayer);
}

void UIPSlider::onAlphaChanged(float alpha) {
    Sprite* const sprites[] = {mThumb, mTrackBefore.sprite, mTrackAfter.sprite};
    ui_props::setAlpha(sprites, alpha);
}

void UIPSlider::onDisabledChanged(bool disabled) {
    if (disabled && mPressed)
        _releaseThumb();
}

void UIPSlider::onColorMatrixChanged(float hue, float saturation, float brightness) {
    Sprite* const sprites[] = {mThumb, mTrackBefore.sprite, mTrackAfter.sprite};
    ui_props::setColorMatrix(sprites, hue, saturation, brightness);
}

void UIPSlider::onMaskChanged(const UIMaskData& mask) {
    Sprite* const sprites[] = {mThumb, mTrackBefore.sprite, mTrackAfter.sprite};
    ui_props::setMask(sprites, mask);
}

void UIPSlider::onRelease() {
    _deleteSprites();
    retain(mThumbMaterial, nullptr);
    retain(mThumbPressedMaterial, nullptr);
}
