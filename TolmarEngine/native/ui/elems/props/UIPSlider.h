// The slider prop (type 6): a thumb the player drags along the element, with
// a pressed look and optional track pieces before and after it; UI events for
// press (1), release (2) and a value changed by touch (3). Main thread only;
// the prop owns its sprites and one reference to each thumb material.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

class UIPSlider : public UIProp {
public:
    static constexpr unsigned kType = UIProp::Slider;

    enum SliderType : uint32_t { Horizontal = 0, Vertical = 1, Num = 2 };
    enum Event : unsigned { Pressed = 1, Released = 2, Changed = 3 };

    explicit UIPSlider(UIElement* owner) : UIProp(owner, true) {}
    ~UIPSlider() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onZOrderChanged(int globalZ) override;
    void onAlphaChanged(float alpha) override;
    void onDisabledChanged(bool disabled) override;
    void onColorMatrixChanged(float hue, float saturation, float brightness) override;
    void onMaskChanged(const UIMaskData& mask) override;
    bool onTouch(InputEvent& touch) override;
    void onRelease() override;

    void setup(uint32_t sliderType, Material* thumb, Material* thumbPressed, Material* trackBefore,
               Material* trackAfter, bool nearest);
    void setup(uint32_t sliderType, const char* thumb, const char* thumbPressed, const char* trackBefore,
               const char* trackAfter, bool nearest);
    void setValue(float percent);
    void setValue(int percent) { setValue(float(percent)); }
    // The value at `pos` from the element's start along the axis; true when it changed.
    bool setValueAtPos(float pos);
    float getValue() const { return mValue; }
    bool isPressed() const { return mPressed; }
    Sprite* getThumb() const { return mThumb; }
    Sprite* getTrackBefore() const { return mTrackBefore.sprite; }
    Sprite* getTrackAfter() const { return mTrackAfter.sprite; }

private:
    struct Track {
        Sprite* sprite = nullptr;
        float length = 0.0f;
        glm::vec4 texRect{0.0f};
    };

    void _layout();
    void _deleteSprites();
    void _setThumbLook(Material* material);
    bool _send(unsigned code, uint64_t param);
    // Sets the value at the point and sends code 3 when it changed; false when the owner went.
    bool _slideTo(const glm::vec2& point);
    void _releaseThumb();
    int _axis() const { return mSliderType == Vertical ? 1 : 0; }

    uint32_t mSliderType = Horizontal;
    Sprite* mThumb = nullptr;
    Material* mThumbMaterial = nullptr;
    Material* mThumbPressedMaterial = nullptr;
    Track mTrackBefore;
    Track mTrackAfter;
    float mValue = 0.0f;
    bool mPressed = false;
    glm::vec2 mLastTouch{0.0f};
};
