#include "TolmarEngine/native/media/sound/SoundManager.h"

#include "TolmarEngine/native/media/sound/SoundLoader.h"
#include "TolmarEngine/native/tools/tools.h"

#include <cstring>

namespace {

SoundManager* gSoundManager = nullptr;

} // namespace

SoundManager* SoundManager::get() {
    return gSoundManager;
}

void SoundManager::setInstance(SoundManager* manager) {
    gSoundManager = manager;
}

SoundManager::SoundManager() : mLock(createCriticalSection()) {}

SoundManager::~SoundManager() {
    for (SoundBuffer* buffer : mBuffers)
        buffer->release();
    mBuffers.clear();
    destroyCriticalSection(mLock);
}

unsigned SoundManager::lowerBound(const char* name) const {
    unsigned low = 0;
    unsigned high = mBuffers.size();
    while (low < high) {
        const unsigned mid = (low + high) / 2;
        if (std::strcmp(mBuffers[mid]->getName(), name) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

SoundBuffer* SoundManager::findBuffer(const char* name) const {
    CriticalSectionLock lock(mLock);
    const unsigned at = lowerBound(name);
    return at < mBuffers.size() && std::strcmp(mBuffers[at]->getName(), name) == 0 ? mBuffers[at] : nullptr;
}

SoundSource* SoundManager::createSource(const char* name, SoundGroup* group, const glm::vec2* position,
                                        const char* folder, bool start, bool stream) {
    CriticalSectionLock lock(mLock);
    if (!isAvailable())
        return nullptr;
    if (!name || !*name) {
        LOG_ERROR("Couldn't create SoundSource, name is invalid!\n");
        return nullptr;
    }
    if (group && !group->canCreate(position))
        return nullptr;
    if (!mSources.canAdd()) {
        LOG_WARNING("Couldn't create SoundSource because limit was reached (%d)!\n", int(kMaxSources));
        return nullptr;
    }

    SoundBuffer* buffer = stream ? nullptr : findBuffer(name);
    if (buffer) {
        buffer->addRef();
    } else {
        SoundLoader* loader = SoundLoader::load(name, folder, 0, stream);
        if (!loader || loader->getErrorCode() != 0) {
            LOG_ERROR("Fail to load sound with name '%s'. Error is '%s'.\n", name,
                      loader ? SoundLoader::getErrorText(loader->getErrorCode()) : "null");
            LOG_ERROR("Couldn't create SoundSource because couldn't create buffer with name '%s'!\n", name);
            if (loader)
                loader->release();
            return nullptr;
        }
        const String bufferName = loader->isStreaming() ? tools::makeUniqueName("_stream_") : String(name);
        buffer = createBufferImpl(bufferName.data(), loader, false);
        loader->release();
        if (!buffer) {
            LOG_ERROR("Couldn't create SoundSource because couldn't create buffer with name '%s'!\n", name);
            return nullptr;
        }
    }
    SoundSource* source = makeSource(buffer);
    // The source holds its own reference; this one was for the making.
    buffer->release();
    if (!source)
        return nullptr;
    mSources.add(source);
    if (position)
        source->setPosition(position->x, position->y);
    if (group) {
        source->setGroup(group);
        if (start && !group->mNoAutostart)
            source->play();
    } else {
        source->updateVolume();
        if (start)
            source->play();
    }
    return source;
}

bool SoundManager::preloadBuffer(const char* name, SoundLoader* loader, bool preloaded) {
    CriticalSectionLock lock(mLock);
    SoundBuffer* buffer = createBufferImpl(name, loader, preloaded);
    if (!buffer)
        return false;
    // The registry keeps it (a preloaded one until removeBuffer).
    buffer->release();
    return true;
}

SoundBuffer* SoundManager::createBufferImpl(const char* name, SoundLoader* loader, bool preloaded) {
    CriticalSectionLock lock(mLock);
    if (!name || !*name || !loader) {
        LOG_WARNING("Fail to preload SoundBuffer, because some params are invalid!\n");
        return nullptr;
    }
    if (loader->getErrorCode() != 0) {
        LOG_WARNING("Fail to preload SoundBuffer, sound loader error is '%s'!\n",
                    SoundLoader::getErrorText(loader->getErrorCode()));
        return nullptr;
    }
    if (!mBuffers.canAdd())
        purgeBuffers(true);
    if (!mBuffers.canAdd()) {
        LOG_WARNING("Couldn't create SoundBuffer because limit was reached (%d)!\n", int(kMaxBuffers));
        return nullptr;
    }
    const unsigned at = lowerBound(name);
    if (at < mBuffers.size() && std::strcmp(mBuffers[at]->getName(), name) == 0) {
        mBuffers[at]->addRef();
        return mBuffers[at];
    }
    SoundBuffer* buffer = makeBuffer(name, loader);
    if (!buffer)
        return nullptr;
    // The registry keeps the maker's reference; the caller gets one more.
    mBuffers.insert(mBuffers.begin() + at, buffer);
    if (preloaded)
        buffer->setFlag(SoundBuffer::kPreloaded);
    buffer->addRef();
    return buffer;
}

void SoundManager::removeBuffer(const char* name) {
    CriticalSectionLock lock(mLock);
    SoundBuffer* buffer = name ? findBuffer(name) : nullptr;
    if (!buffer) {
        LOG_ERROR("Fail to unload buffer with name '%s', it's not found!\n", name ? name : "null");
        return;
    }
    if (buffer->hasFlag(SoundBuffer::kPreloaded)) {
        buffer->clearFlag(SoundBuffer::kPreloaded);
        purgeBuffers(false);
    }
}

void SoundManager::purgeBuffers(bool all) {
    CriticalSectionLock lock(mLock);
    for (unsigned i = 0; i < mBuffers.size();) {
        SoundBuffer* buffer = mBuffers[i];
        if (buffer->getRefCount() == 1 && (all || !buffer->hasFlag(SoundBuffer::kPreloaded))) {
            mBuffers.removeAt(i, true);
            buffer->release();
        } else {
            ++i;
        }
    }
    mPurgeTimer = 10.0f;
}

void SoundManager::onSourceDestroyed(SoundSource* source) {
    CriticalSectionLock lock(mLock);
    for (unsigned i = 0; i < mSources.size(); ++i) {
        if (mSources[i] == source) {
            mSources.removeAt(i, false);
            return;
        }
    }
}
