// The barricade dust: twelve tinted puffs in a column along a barricade,
// drifting apart and fading. Made by the effect factory; main thread only;
// the effect lets its puffs play on when it goes.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace battle::view {

class EffectBarricadeDust : public Effect, public GameSprite::Listener {
public:
    struct Params {
        uint32_t colour = 0xFFFFFFFFu; // 0xAARRGGBB, the barricade side's
    };

    explicit EffectBarricadeDust(const Params& params);
    ~EffectBarricadeDust() override;

    void onFinished(GameSprite* gameSprite) override;
    const std::vector<GameSprite*>& getGameSprites() const { return mSprites.all(); }

protected:
    void onAction() override;
    bool isFinished() override;

private:
    void _createDust(const glm::vec2& centre);

    Params mParams;
    EffectSprites mSprites;
    std::shared_ptr<AnimDescription> mAnim;
};

} // namespace battle::view
