// The base of UI props: behaviour attached to one UIElement (images, texts,
// buttons...), told of every change of its element, with helpers that make
// sprites following the element. Main thread only. A prop belongs to its
// element's prop list and is deleted by the UI's per-frame deletion step;
// sprites it creates are its own.
#pragma once

#include <glm/vec2.hpp>

#include <memory>

class UIElement;
class Sprite;
class AnimSprite;
class Material;
struct InputEvent;

// What a mask element shares with the elements it masks: the mask sprite.
using UIMaskData = std::shared_ptr<Sprite>;

class UIProp {
public:
    // Type ids 0..19 have typed slots in the element.
    enum Type : unsigned {
        Image = 0,
        Text = 1,
        Button = 2,
        Bar = 3,
        ScaledBg = 4,
        Scroller = 5,
        Slider = 6,
        TextEdit = 7,
        TouchWall = 9,
        ClipRect = 10,
        UserData = 11,
        ScreenResizable = 12,
        Localizable = 13,
        Hint = 14,
        Mask = 15,
        Layout = 16,
        ImageAnim = 17,
        Callbacks = 18,
        Overlay = 19,
        NumTyped = 20,
    };

    UIProp(UIElement* owner, bool wantsTouch);
    UIProp(const UIProp&) = delete;
    UIProp& operator=(const UIProp&) = delete;
    virtual ~UIProp() = 0;

    virtual unsigned getType() const = 0;
    virtual void onPosChanged(const glm::vec2&) {}
    virtual void onSizeChanged(const glm::vec2&) {}
    virtual void onSizeScaled(const glm::vec2&) {}
    virtual void onVisibleChanged(bool) {}
    virtual void onZOrderChanged(int) {}
    virtual void onAlphaChanged(float) {}
    virtual void onDisabledChanged(bool) {}
    virtual void onColorMatrixChanged(float, float, float) {}
    virtual void onMaskChanged(const UIMaskData&) {}
    virtual bool onTouch(InputEvent&) { return false; }
    virtual void update(float) {}
    virtual void onRelease() = 0;

    UIElement* getOwner() const { return mOwner; }
    UIProp* getNext() const { return mNext; }
    void setNext(UIProp* prop) { mNext = prop; }
    bool wantsTouch() const { return mWantsTouch; }

    // onRelease, then the prop no longer has an owner.
    void detach();

    // A sprite on layer (owner's global z + layerOffset), set up with
    // setupSprite; null (reported) for a null material. The caller owns it.
    Sprite* createSprite(Material* material, int layerOffset);
    AnimSprite* createAnimSprite(int animId, int layerOffset);
    // Brings the sprite in line with the owner: colour matrix, position,
    // alpha, visibility, camera flag and mask.
    void setupSprite(Sprite* sprite);

protected:
    UIElement* mOwner;

private:
    UIProp* mNext = nullptr;
    bool mWantsTouch;
};

// Applies the owner's hue, saturation and brightness to a plain sprite through
// its colour-matrix shader info (made on first use).
void applyColorMatrix(Sprite* sprite, float hue, float saturation, float brightness);
