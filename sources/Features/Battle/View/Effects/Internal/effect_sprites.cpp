#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace battle::view {

void EffectSprites::forget(GameSprite* gameSprite) {
    const auto found = std::find(mSprites.begin(), mSprites.end(), gameSprite);
    if (found != mSprites.end())
        mSprites.erase(found);
}

void EffectSprites::release(bool destroy) {
    for (GameSprite* gameSprite : std::exchange(mSprites, {})) {
        gameSprite->setListener(nullptr);
        if (destroy)
            GameSprite::destroy(gameSprite);
    }
}

AnimSprite* createCentredSprite(unsigned storage, int layer, const glm::vec2& centre, unsigned spriteFlags,
                                const glm::vec2* size) {
    AnimSprite* sprite = tools::createAnimSprite(int(storage), layer, {0.0f, 0.0f}, spriteFlags, 0, false);
    if (!sprite)
        return nullptr;
    if (size)
        sprite->setSize(*size);
    sprite->setPosition(centre - sprite->getSize() * 0.5f);
    return sprite;
}

GameSprite::Affector* createDrift(float angle, float speed, float start, float end) {
    return new VelocityAffector(glm::vec2(std::sin(angle), std::cos(angle)) * speed, {0.0f, 0.0f}, start, end,
                                0.0f, 0.0f);
}

} // namespace battle::view
