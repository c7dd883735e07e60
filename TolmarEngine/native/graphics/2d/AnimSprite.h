// A sprite that flips through the frames of one slot of the class-wide frame
// storage at a frame rate. Sprites: main thread only; the frame storage may be
// filled and emptied from any thread (it has its own lock). The storage holds
// a reference to each stored material.
#pragma once

#include "TolmarEngine/native/graphics/2d/Sprite.h"

#include <vector>

class AnimSprite : public Sprite {
public:
    static constexpr int kNumSlots = 1024;
    static constexpr float kDefaultFPS = 32.0f;

    static void init();
    static void shutdown();

    // Frame 0 of the slot; null (reported) for a slot out of range or empty.
    static AnimSprite* create(int slot, int layer);

    // The slot that took the frames, or -1.
    static int addFramesStorage(Material* const* frames, int count);
    static void removeFramesStorage(int slot);
    static void removeAllFramesStorages();
    static int getNumLive() { return msNumLive; }

    // Advances the frame timer; false when a non-looping animation ran past its
    // last frame without SPRITE_FLAG_ANIM_STOP_AT_END.
    bool update(float seconds);
    void setFrame(int index);
    void gotoFrame(int index);
    void setFPS(float fps) { mFPS = fps; }
    int getNumFrames() const { return mFrames ? int(mFrames->size()) : 0; }
    int getFrame() const { return mFrame; }
    float getTimer() const { return mTimer; }
    void setAnim(int slot, bool force);
    int getAnim() const;
    bool isFinished() const;

protected:
    AnimSprite(std::vector<Material*>* frames, int layer);
    ~AnimSprite() override;

private:
    std::vector<Material*>* mFrames;
    int16_t mFrame = 0;
    float mTimer = 0.0f;
    float mFPS = kDefaultFPS;

    static int msNumLive;
};
