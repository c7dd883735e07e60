// The animated-image prop (type 17): an image whose sprite is an animated
// sprite playing a frame animation by id, paused, looping, fitted to the
// element or sized by it. Main thread only; the prop owns its sprite.
#pragma once

#include "TolmarEngine/native/ui/elems/props/UIPImage.h"

class UIPImageAnim : public UIPImage {
public:
    static constexpr unsigned kType = UIProp::ImageAnim;
    static constexpr float kFramesPerSecond = 32.0f;

    explicit UIPImageAnim(UIElement* owner) : UIPImage(owner) {}
    ~UIPImageAnim() override = default;

    unsigned getType() const override { return kType; }
    void update(float dt) override;
    void onRelease() override;

    // Only animated sprites are taken; materials are refused (animations go by id).
    void setSprite(Sprite* sprite) override;
    void setMaterial(Material* material, bool useMaterialSize = false) override;
    void setMaterial(const char* name, bool useMaterialSize = false) override;

    // A negative id does nothing.
    void play(int animId, bool fitOwner);
    void setPaused(bool paused) { mPaused = paused; }
    void setLoop(bool loop);
    int getFrame() const;
    // An index not below the frame count is ignored.
    void gotoFrame(int index);
    void gotoRandomFrame();
    AnimSprite* getAnimSprite() const { return mAnimSprite; }

private:
    AnimSprite* mAnimSprite = nullptr;
    bool mFitOwner = false;
    bool mPaused = false;
    bool mLoop = false;
};
