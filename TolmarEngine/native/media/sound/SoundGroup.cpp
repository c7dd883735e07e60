#include "TolmarEngine/native/media/sound/SoundGroup.h"

#include "TolmarEngine/native/media/sound/SoundManager.h"

#include <glm/geometric.hpp>

namespace {

int sourceIndex(const SimpleArray<SoundSource*, 32>& sources, const SoundSource* source) {
    for (unsigned i = 0; i < sources.size(); ++i)
        if (sources[i] == source)
            return static_cast<int>(i);
    return -1;
}

glm::vec2 managerListener() {
    const SoundManager* manager = SoundManager::get();
    return manager ? manager->getListenerPosition() : glm::vec2(0.0f);
}

} // namespace

// ---- Sources

SoundSource::SoundSource(SoundBuffer* buffer) : mBuffer(buffer) {
    if (mBuffer)
        mBuffer->addRef();
}

SoundSource::~SoundSource() {
    // The device side is gone already: leave the group without a volume update.
    if (mGroup)
        mGroup->detach(this);
    if (SoundManager* manager = SoundManager::get())
        manager->onSourceDestroyed(this);
    if (mBuffer)
        mBuffer->release();
}

void SoundSource::setVolume(float volume) {
    mVolume = volume;
    setFlag(kVolumeDirty);
}

void SoundSource::setPosition(float x, float y) {
    if (x == mPosition.x && y == mPosition.y)
        return;
    mPosition = {x, y};
    setFlag(kPositioned | kVolumeDirty);
}

float SoundSource::getDuration() const {
    return mBuffer ? mBuffer->getDuration() : 0.0f;
}

void SoundSource::setGroup(SoundGroup* group) {
    if (group == mGroup)
        return;
    SoundGroup* old = mGroup;
    mGroup = nullptr;
    if (old)
        old->removeSource(this);
    mGroup = group;
    if (group)
        group->addSource(this);
}

void SoundSource::updateVolume() {
    clearFlag(kVolumeDirty);
    const SoundManager* manager = SoundManager::get();
    float volume = (manager ? manager->getMasterVolume() : 1.0f) * mVolume;
    if (mGroup) {
        volume *= mGroup->mVolume;
        if (hasFlag(kPositioned))
            volume *= mGroup->getDistanceFactor(mPosition);
    }
    applyVolume(volume);
}

// ---- Groups

bool SoundGroup::canCreate(const glm::vec2* position) const {
    if (mIntervalLeft > 0.0f || static_cast<int>(mSources.size()) >= mMaxSources)
        return false;
    if (!position)
        return true;
    return mRadius != 0.0f && glm::distance(*position, managerListener()) <= mRadius;
}

void SoundGroup::addSource(SoundSource* source) {
    if (!source || !TOLMAR_SOFT_ASSERT_MSG(sourceIndex(mSources, source) < 0, "mSources.find(source) < 0"))
        return;
    mSources.add(source);
    source->updateVolume();
    mIntervalLeft = mInterval;
}

void SoundGroup::removeSource(SoundSource* source) {
    if (source && detach(source))
        source->updateVolume();
}

bool SoundGroup::detach(SoundSource* source) {
    const int index = sourceIndex(mSources, source);
    if (!TOLMAR_SOFT_ASSERT_MSG(index >= 0, "mSources.find(source) >= 0"))
        return false;
    mSources.removeAt(static_cast<unsigned>(index), false);
    return true;
}

float SoundGroup::getDistanceFactor(const glm::vec2& position) const {
    if (mRadius <= 0.0f)
        return 0.0f;
    return 1.0f - glm::distance(position, managerListener()) / mRadius + 0.3f;
}
