// The template kind "random": one of its entries, picked at random, each time
// a sound is made. Main thread only.
#pragma once

#include "TolmarEngine/native/game/GameSound/GameSoundTemplate.h"

class GameSoundRandomTemplate : public GameSoundContainerTemplate {
public:
    static GameSoundTemplate* create(const char* name);
    static void destroy(GameSoundTemplate* templ);

    const char* getTypeName() const override { return "random"; }
    GameSound* createSound(const glm::vec2* position) override;

private:
    using GameSoundContainerTemplate::GameSoundContainerTemplate;
};
