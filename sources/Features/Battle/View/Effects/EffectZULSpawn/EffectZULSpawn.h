// The ZUL spawn picture: a grid slot lights up, a translucent ghost of the
// arriving units shows above it and a column of particles plays higher up,
// all three kept in place as the effect's position moves. Made by the effect
// factory; main thread only; the pictures play on to their end when the
// effect goes.
#pragma once

#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

namespace battle::view {

class EffectZULSpawn : public SpriteListEffect {
public:
    struct Params {
        float slotScale = 1.0f; // scales the pictures and their heights above the slot
    };

    explicit EffectZULSpawn(const Params& params);

    void onFinished(GameSprite* gameSprite) override;
    GameSprite* getGlow() const { return mGlow; }
    GameSprite* getShadow() const { return mShadow; }
    GameSprite* getParticles() const { return mParticles; }

protected:
    void onAction() override;
    void onUpdate(float dt) override;

private:
    Params mParams;
    GameSprite* mGlow = nullptr;
    GameSprite* mShadow = nullptr;
    GameSprite* mParticles = nullptr;
};

} // namespace battle::view
