// The generic fire: flames and black smoke puffs rising from a rectangle on a
// squad or on a point of the ground for the effect's time, at most one flame
// and one puff per update. Made by the effect factory; main thread only; the
// particles play on to their own end when the effect goes.
#pragma once

#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

namespace battle::view {

class EffectGenericFire : public SpriteListEffect {
public:
    struct Params {
        glm::vec2 offset{0.0f}; // the rectangle's centre from the anchor, unscaled
        glm::vec2 area{0.0f};   // the rectangle's size, times the battle view scale
    };

    explicit EffectGenericFire(const Params& params);

protected:
    void onAction() override;
    void onUpdate(float dt) override;

private:
    // False when the picture is missing (reported): nothing more this update.
    bool _flame(const glm::vec2& point);
    bool _puff(const glm::vec2& point);

    Params mParams;
    float mFireTimeLeft = 0.0f;
    std::shared_ptr<AnimDescription> mFireAnim;
    float mSmokeTimeLeft = 0.0f;
    std::shared_ptr<AnimDescription> mSmokeAnim;
    float mEmitTimeLeft = 0.0f;
    bool mEmitting = false;
};

} // namespace battle::view
