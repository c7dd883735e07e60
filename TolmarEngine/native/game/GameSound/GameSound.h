// Game sounds: the named, data-driven sound layer above the engine's sound
// manager. A played sound stays in one playing list, updated every frame,
// until it ends; groups cap how many of a kind play and attenuate by distance
// from the listener (the centre of the 2D view). Main thread only. Sounds are
// reference counted: whoever makes one owns its first reference; the layer
// owns the groups it was given.
#pragma once

#include "TolmarEngine/native/tools/RefCount.h"
#include "TolmarEngine/native/tools/flag_set.h"
#include "TolmarEngine/native/tools/simple_array.h"

#include <glm/vec2.hpp>

#include <cstdint>

class GameSoundGroup;

class GameSound : public RefCount, public FlagSet<unsigned char, unsigned char> {
public:
    enum Flags : unsigned char {
        kLooping = 1,
        kPositioned = 2,
        kVolumeDirty = 4,
        kInPlayingList = 8,
        kParam2Dirty = 16
    };
    enum State : uint32_t { Playing = 1, Paused = 2, Stopped = 3, Idle = 4 };
    static constexpr unsigned kMaxPlaying = 128;

    static void init();
    static void shutdown();
    // False for an unknown template, no sound made, or a full playing list.
    static bool playTemplate(const char* name, const glm::vec2* position = nullptr);
    // The per-frame handler.
    static void updateAll(float dt);
    static unsigned getNumPlaying();
    static const glm::vec2& getListener();

    virtual float getDuration() const = 0;
    // Each returns whether the value changed.
    virtual bool setVolume(float volume);
    virtual bool setParam2(float value);
    virtual bool setLooping(bool looping);
    virtual bool setPosition(const glm::vec2& position);
    // False when the sound leaves the playing list.
    virtual bool update(float dt);

    bool setState(State state);
    bool play() { return setState(Playing); }
    bool setPaused(bool paused) { return setState(paused ? Paused : Playing); }
    bool stop();
    void setGroup(GameSoundGroup* group);
    void updateVolume();

    State getState() const { return mState; }
    float getVolume() const { return mVolume; }
    float getParam2() const { return mParam2; }
    const glm::vec2& getPosition() const { return mPosition; }
    GameSoundGroup* getGroup() const { return mGroup; }

protected:
    GameSound() = default;
    ~GameSound() override;

    virtual void onStateChanged(State state) = 0;
    virtual void applyVolume(float volume) = 0;
    virtual void applyParam2(float value) = 0;

private:
    friend class GameSoundGroup;

    State mState = Idle;
    float mVolume = 1.0f;
    float mParam2 = 1.0f;
    glm::vec2 mPosition{0.0f};
    GameSoundGroup* mGroup = nullptr;
};

class GameSoundGroup {
public:
    static constexpr unsigned kMaxSounds = 32;
    static constexpr unsigned kMaxGroups = 16;

    virtual ~GameSoundGroup() = default;

    // The layer takes the group and deletes it at shutdown; false when 16 are held.
    static bool add(GameSoundGroup* group);
    static void updateAll(float dt);
    static void removeAll();

    void addSound(GameSound* sound);
    void removeSound(GameSound* sound);
    bool canPlay(const glm::vec2* position) const;
    float getDistanceFactor(const glm::vec2& position) const;

    int mMaxSounds = 32;
    float mFarDistance = 0.0f;
    float mInterval = 0.0f;
    float mNearDistance = 0.0f;
    float mFarFactor = 0.0f;
    float mVolume = 1.0f;
    float mIntervalLeft = 0.0f;
    SimpleArray<GameSound*, kMaxSounds> mSounds;
};
