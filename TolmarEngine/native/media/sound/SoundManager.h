// The engine's own sound manager: buffers shared by name, sources that play
// them, in groups. An interface: the device side subclasses it and installs
// the one instance; none is installed by the engine, so get() is null and
// callers take their silent path. Every operation locks the manager; callers
// are on the main thread. Sources returned are the caller's (one reference).
#pragma once

#include "TolmarEngine/native/core/task.h"
#include "TolmarEngine/native/media/sound/SoundGroup.h"

class SoundLoader;

class SoundManager {
public:
    static constexpr unsigned kMaxSources = 32;
    static constexpr unsigned kMaxBuffers = 64;

    static SoundManager* get();
    // The device side installs its instance; null removes it. Not owned.
    static void setInstance(SoundManager* manager);

    SoundManager();
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    virtual bool isAvailable() const = 0;

    SoundSource* createSource(const char* name, SoundGroup* group, const glm::vec2* position,
                              const char* folder, bool start, bool stream);
    bool preloadBuffer(const char* name, SoundLoader* loader, bool preloaded);
    SoundBuffer* createBufferImpl(const char* name, SoundLoader* loader, bool preloaded);
    void removeBuffer(const char* name);
    void purgeBuffers(bool all);

    float getMasterVolume() const { return mMasterVolume; }
    const glm::vec2& getListenerPosition() const { return mListenerPosition; }
    unsigned getNumSources() const { return mSources.size(); }
    unsigned getNumBuffers() const { return mBuffers.size(); }
    SoundBuffer* findBuffer(const char* name) const;

    // A source leaves the manager's list as it is destroyed.
    void onSourceDestroyed(SoundSource* source);

protected:
    virtual SoundSource* makeSource(SoundBuffer* buffer) = 0;
    virtual SoundBuffer* makeBuffer(const char* name, SoundLoader* loader) = 0;

    CriticalSection mLock;
    float mMasterVolume = 1.0f;
    glm::vec2 mListenerPosition{0.0f};
    float mPurgeTimer = 0.0f;

private:
    // Index of the first buffer not below `name` (byte-wise).
    unsigned lowerBound(const char* name) const;

    SimpleArray<SoundSource*, kMaxSources> mSources;
    SimpleArray<SoundBuffer*, kMaxBuffers> mBuffers;
};
