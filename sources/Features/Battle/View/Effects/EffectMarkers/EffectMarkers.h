// The squad markers that abilities and orders play over a squad: the morale
// rings and sparks, the assist arrows, the breaking weapon and the healing
// particles. Made by the effect factory; main thread only; each effect
// destroys the sprites it still has when it goes.
#pragma once

#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace battle::view {

class EffectMorale : public SpriteListEffect {
public:
    struct Params {
        glm::vec2 offset{0.0f}; // from the squad's point, times the battle view scale
        float tempo = 1.0f;     // seconds; every time of the choreography scales with it
    };

    explicit EffectMorale(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

class EffectAssist : public SpriteListEffect {
public:
    struct Params {
        glm::vec2 offset{0.0f};
        bool skipDisorientation = false; // only the two arrows, from 0.7 s
    };

    explicit EffectAssist(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

class EffectDamageWeapon : public SpriteListEffect {
public:
    struct Params {
        glm::vec2 offset{0.0f};
    };

    explicit EffectDamageWeapon(const Params& params);

protected:
    void onAction() override;

private:
    Params mParams;
};

// Bursts of `count` particles, one every 0.01-0.02 s, then a pause of 2 s,
// for the effect's `time`; at its end the live particles go with it. A
// `time` of 0 never spawns and ends only when stopped.
class EffectHeal : public SpriteListEffect {
public:
    struct Params {
        uint32_t count = 0; // particles per burst
        float fadeIn = 0.0f;
        float hold = 0.0f;
        float fadeOut = 0.0f;
        glm::vec2 offset{0.0f};
    };

    explicit EffectHeal(const Params& params);

protected:
    void onAction() override;
    void onUpdate(float dt) override;
    bool isFinished() override;

private:
    void _spawn();

    Params mParams;
    float mTimeLeft = 0.0f;
    bool mStartedSpawning = false;
    float mSpawnTimer = 0.0f;
    uint32_t mBurstCount = 0;
    std::shared_ptr<AnimDescription> mAnim;
};

} // namespace battle::view
