// Sound buffers, sources and groups of the engine's own sound manager: the
// bookkeeping (references, groups, volumes, distance) is here; playback is the
// device side's, which subclasses SoundBuffer and SoundSource. Main thread.
// Sources are owned by whoever created them; groups by the code that made them.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/flag_set.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <glm/vec2.hpp>

class SoundGroup;

class SoundBuffer : public RefCount, public FlagSet<unsigned char, unsigned char> {
public:
    enum Flags : unsigned char { kPreloaded = 1 };

    const char* getName() const { return mName.data(); }
    virtual float getDuration() const = 0;

protected:
    explicit SoundBuffer(const char* name) : mName(name) {}

private:
    String mName;
};

class SoundSource : public RefCount, public FlagSet<unsigned char, unsigned char> {
public:
    enum Flags : unsigned char { kPositioned = 2, kVolumeDirty = 4 };
    enum State { kStopped = 1, kPlaying = 2, kPaused = 3 };

    virtual void setLooping(bool looping) = 0;
    virtual void applyVolume(float volume) = 0;
    virtual void setParam2(float value) = 0;
    virtual void setState(int state) = 0;

    void play() { setState(kPlaying); }
    void stop() { setState(kStopped); }
    void setPaused(bool paused) { setState(paused ? kPaused : kPlaying); }
    int getState() const { return mState; }
    bool isPlayingOrPaused() const { return mState == kPlaying || mState == kPaused; }

    void setVolume(float volume);
    float getVolume() const { return mVolume; }
    void setPosition(float x, float y);
    const glm::vec2& getPosition() const { return mPosition; }
    float getDuration() const;
    SoundBuffer* getBuffer() const { return mBuffer; }
    SoundGroup* getGroup() const { return mGroup; }
    void setGroup(SoundGroup* group);
    void updateVolume();

protected:
    // Holds a reference to the buffer.
    explicit SoundSource(SoundBuffer* buffer);
    ~SoundSource() override;

    int mState = kStopped;

private:
    SoundBuffer* mBuffer;
    SoundGroup* mGroup = nullptr;
    float mVolume = 1.0f;
    glm::vec2 mPosition{0.0f};
};

class SoundGroup {
public:
    virtual ~SoundGroup() = default;

    bool canCreate(const glm::vec2* position) const;
    void addSource(SoundSource* source);
    void removeSource(SoundSource* source);
    // Not clamped: 1.3 at the listener, 0.3 at the radius.
    float getDistanceFactor(const glm::vec2& position) const;

    int mMaxSources = 32;
    float mRadius = 0.0f;
    float mInterval = 0.0f;
    float mVolume = 1.0f;
    bool mNoAutostart = false;
    float mIntervalLeft = 0.0f;
    SimpleArray<SoundSource*, 32> mSources;

private:
    friend class SoundSource;
    // Removes without touching the source's volume; false when it was not here.
    bool detach(SoundSource* source);
};
