// The single game sound: one engine sound source, silent without a sound
// manager; and its template kind "single". Main thread only.
#pragma once

#include "TolmarEngine/native/game/GameSound/GameSound.h"
#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"

class SoundSource;

class GameSoundSingle : public GameSound {
public:
    explicit GameSoundSingle(const char* soundName);

    float getDuration() const override;
    bool setLooping(bool looping) override;
    bool setPosition(const glm::vec2& position) override;
    bool update(float dt) override;
    SoundSource* getSource() const { return mSource; }

protected:
    ~GameSoundSingle() override;
    void onStateChanged(State state) override;
    void applyVolume(float volume) override;
    void applyParam2(float value) override;

private:
    SoundSource* mSource = nullptr;
};

class GameSoundSingleTemplate : public GameSoundTemplate {
public:
    static GameSoundTemplate* create(const char* name);
    static void destroy(GameSoundTemplate* templ);

    const char* getTypeName() const override { return "single"; }
    GameSound* createSound(const glm::vec2* position) override;
    bool preload(bool async) override;
    bool load(const plist::Elem& element) override;
    const char* getSoundName() const { return mSoundName.data(); }

private:
    using GameSoundTemplate::GameSoundTemplate;
    String mSoundName;
};
