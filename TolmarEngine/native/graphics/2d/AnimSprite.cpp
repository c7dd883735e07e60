#include "TolmarEngine/native/graphics/2d/AnimSprite.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/graphics/Material.h"

int AnimSprite::msNumLive = 0;

namespace {

struct FrameStorage {
    CriticalSection lock = nullptr;
    std::vector<Material*> slots[AnimSprite::kNumSlots];
};

FrameStorage gFrames;

void emptySlot(std::vector<Material*>& slot) {
    for (Material* material : slot)
        material->release();
    slot.clear();
}

} // namespace

void AnimSprite::init() {
    gFrames.lock = createCriticalSection();
}

void AnimSprite::shutdown() {
    removeAllFramesStorages();
    destroyCriticalSection(gFrames.lock);
    gFrames.lock = nullptr;
}

int AnimSprite::addFramesStorage(Material* const* frames, int count) {
    CriticalSectionLock lock(gFrames.lock);
    if (!frames || count <= 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (!frames[i]) {
            LOG_ERROR("Coudnt't add frames to storage, because frame %d is null!\n", i);
            return -1;
        }
    }
    for (int slot = 0; slot < kNumSlots; ++slot) {
        if (!gFrames.slots[slot].empty())
            continue;
        gFrames.slots[slot].assign(frames, frames + count);
        for (Material* material : gFrames.slots[slot])
            material->addRef();
        return slot;
    }
    LOG_ERROR("Coudnt't add frames to storage, limit is reached!\n");
    return -1;
}

void AnimSprite::removeFramesStorage(int slot) {
    CriticalSectionLock lock(gFrames.lock);
    if (slot >= 0 && slot < kNumSlots)
        emptySlot(gFrames.slots[slot]);
}

void AnimSprite::removeAllFramesStorages() {
    CriticalSectionLock lock(gFrames.lock);
    for (auto& slot : gFrames.slots)
        emptySlot(slot);
}

AnimSprite* AnimSprite::create(int slot, int layer) {
    const bool usable = slot >= 0 && slot < kNumSlots && !gFrames.slots[slot].empty();
    if (!TOLMAR_SOFT_ASSERT_MSG(usable, "slot: %d", slot))
        return nullptr;
    return new AnimSprite(&gFrames.slots[slot], layer);
}

AnimSprite::AnimSprite(std::vector<Material*>* frames, int layer)
    : Sprite(frames->front(), layer), mFrames(frames) {
    ++msNumLive;
}

AnimSprite::~AnimSprite() {
    --msNumLive;
}

bool AnimSprite::update(float seconds) {
    if (mFPS == 0.0f)
        return true;
    const float period = 1.0f / mFPS;
    float t = mTimer + seconds;
    if (t <= period) {
        mTimer = t;
        return true;
    }
    const int numFrames = getNumFrames();
    int frame = mFrame;
    do {
        int next = frame + 1;
        if (next >= numFrames) {
            if (!hasFlag(SPRITE_FLAG_ANIM_LOOP)) {
                if (frame != mFrame)
                    setFrame(frame);
                mTimer = t;
                return hasFlag(SPRITE_FLAG_ANIM_STOP_AT_END);
            }
            next = 0;
        }
        t -= period;
        frame = next;
    } while (t > period);
    mTimer = t;
    if (frame != mFrame)
        setFrame(frame);
    return true;
}

void AnimSprite::setFrame(int index) {
    if (index < 0 || index >= getNumFrames())
        return;
    mFrame = int16_t(index);
    setMaterial((*mFrames)[size_t(index)], !hasFlag(SPRITE_FLAG_ANIM_KEEP_SIZE));
}

void AnimSprite::gotoFrame(int index) {
    setFrame(index);
    mTimer = 0.0f;
}

void AnimSprite::setAnim(int slot, bool force) {
    if (slot < 0 || slot >= kNumSlots)
        return;
    if (!force && &gFrames.slots[slot] == mFrames)
        return;
    mFrames = &gFrames.slots[slot];
    mFrame = 0;
    mTimer = 0.0f;
    setFrame(0);
}

int AnimSprite::getAnim() const {
    const std::vector<Material*>* first = gFrames.slots;
    if (mFrames < first || mFrames >= first + kNumSlots)
        return -1;
    return int(mFrames - first);
}

bool AnimSprite::isFinished() const {
    return hasFlag(SPRITE_FLAG_ANIM_STOP_AT_END) && mFrame == getNumFrames() - 1;
}
