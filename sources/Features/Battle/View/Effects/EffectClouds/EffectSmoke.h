// The smoke emitter: one rising, growing and fading puff on the first update
// and every 0.4 s after it for the effect's time. Made by the effect factory;
// main thread only; the effect lets its puffs play on when it goes.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace battle::view {

class EffectSmoke : public Effect, public GameSprite::Listener {
public:
    struct Params {
        float lifetime = 1.0f; // seconds of one puff
        float speed = 0.0f;
        float scaleFrom = 1.0f;
        float scaleTo = 1.0f;
        float alpha = 1.0f; // the peak
        uint32_t colour = 0xFFFFFFFFu;
        float angleMin = 0.0f; // degrees
        float angleMax = 0.0f;
        glm::vec2 offset{0.0f}; // its x mirrored when the placement is flipped
    };

    explicit EffectSmoke(const Params& params);
    ~EffectSmoke() override;

    void onFinished(GameSprite* gameSprite) override;
    const std::vector<GameSprite*>& getGameSprites() const { return mSprites.all(); }

protected:
    void onAction() override;
    void onUpdate(float dt) override;
    bool isFinished() override;

private:
    void _emit();

    Params mParams;
    EffectSprites mSprites;
    std::shared_ptr<AnimDescription> mAnim;
    float mEmissionLeft = 0.0f;
    float mSpawnTimer = 0.0f;
};

} // namespace battle::view
