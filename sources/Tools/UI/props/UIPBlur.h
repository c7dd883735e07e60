// The blur prop (type 33): captures what is drawn below its element, blurs it
// in a few sprite passes into a render target of 35 % of the screen, and keeps
// the picture there for the element's image to show (mFinalMaterial); quality
// 5 is a plain faded black instead. Main thread only; the element owns the
// prop, the prop owns its final material reference and its processing sprite.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIProp.h"

class Material;
class Sprite;

class UIPBlur : public UIProp {
public:
    static constexpr unsigned kType = 33;
    // Sent with the prop as parameter after it made, resp. released, its
    // processing sprite.
    static constexpr unsigned short kSpriteCreatedEvent = 130;
    static constexpr unsigned short kSpriteReleasedEvent = 131;

    // 0 is taken as 2. 1: five passes every frame; 2: five passes once;
    // 3: six passes, two a frame; 4: three passes once; 5: no passes, faded.
    enum Quality : int { Same = 0, Live = 1, Once = 2, Progressive = 3, Light = 4, Faded = 5, Num = 6 };

    explicit UIPBlur(UIElement* owner) : UIProp(owner, false) {}
    ~UIPBlur() override;

    unsigned getType() const override { return kType; }
    void onPosChanged(const glm::vec2& absPos) override;
    void onSizeChanged(const glm::vec2& size) override;
    void onSizeScaled(const glm::vec2& ratio) override;
    void onVisibleChanged(bool visible) override;
    void onZOrderChanged(int globalZ) override;
    void update(float dt) override;
    void onRelease() override;

    // Sets the prop up or changes it; the caller gives its image
    // getFinalMaterial() afterwards.
    void setQuality(Quality quality, int layerOffset, float fadeAlpha);

    Material* getFinalMaterial() const { return mFinalMaterial; }
    Quality getQuality() const { return mQuality; }
    int getLayerOffset() const { return mLayerOffset; }
    Sprite* getProcessingSprite() const { return mSprite; }
    // The final picture is a capture not yet drawn.
    bool isCapturePending() const;

private:
    void _rebuild();
    void _releaseSprite();
    void _addPass(int number, int source, int dest);
    void _markDirty();

    Material* mFinalMaterial = nullptr;
    Quality mQuality = Num;
    int mLayerOffset = 0;
    bool mDirty = false;
    Sprite* mSprite = nullptr;
    int mPassCounter = 0;
    int mPassTotal = 0;
};
