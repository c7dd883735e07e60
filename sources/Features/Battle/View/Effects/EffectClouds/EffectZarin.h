// The gas cloud: a custom picture fading out at the end of its time, the fog
// played once and dust puffs drifting out, some at the start and one every
// 0.3 s. Made by the effect factory; main thread only; the effect lets its
// still pictures play on when it goes and destroys the animated fog.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

#include <memory>

namespace battle::view {

class EffectZarin : public Effect, public GameSprite::Listener {
public:
    // Not read: the cloud takes everything from its placement.
    struct Params {};

    explicit EffectZarin(const Params& params);
    ~EffectZarin() override;

    void onFinished(GameSprite* gameSprite) override;
    const std::vector<GameSprite*>& getGameSprites() const { return mSprites.all(); }

protected:
    void onAction() override;
    bool isFinished() override;

private:
    void _createCloud(const glm::vec2& centre, int layer, float start);

    EffectSprites mSprites;
    GameSprite* mFog = nullptr; // the animated picture, also in mSprites
    std::shared_ptr<AnimDescription> mCustomAnim;
    std::shared_ptr<AnimDescription> mMainAnim;
    std::shared_ptr<AnimDescription> mDustAnim;
};

} // namespace battle::view
