// The sequence game sound: up to four sounds played one after another, and
// its template kind "sequence". Main thread only.
#pragma once

#include "TolmarEngine/native/game/GameSound/GameSound.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"

class GameSoundSequence : public GameSound {
public:
    static constexpr unsigned kMaxItems = 4;

    // Takes a reference to each of the first four sounds.
    GameSoundSequence(GameSound* const* sounds, unsigned count);

    float getDuration() const override { return mDuration; }
    bool setVolume(float volume) override;
    bool setParam2(float value) override;
    bool setPosition(const glm::vec2& position) override;
    bool update(float dt) override;

    unsigned getNumItems() const { return mItems.size(); }
    unsigned getCurrentIndex() const { return mCurrent; }
    GameSound* getItem(unsigned index) const { return mItems[index]; }

protected:
    ~GameSoundSequence() override;
    void onStateChanged(State state) override;
    void applyVolume(float) override {}
    void applyParam2(float) override {}

private:
    SimpleArray<GameSound*, kMaxItems> mItems;
    unsigned mCurrent = 0;
    float mDuration = 0.0f;
};

class GameSoundSequenceTemplate : public GameSoundContainerTemplate {
public:
    static GameSoundTemplate* create(const char* name);
    static void destroy(GameSoundTemplate* templ);

    const char* getTypeName() const override { return "sequence"; }
    GameSound* createSound(const glm::vec2* position) override;

private:
    using GameSoundContainerTemplate::GameSoundContainerTemplate;
};
