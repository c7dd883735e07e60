#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"

#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"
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

SpriteListEffect::~SpriteListEffect() {
    mSprites.release(mDestroysSprites);
}

void SpriteListEffect::onFinished(GameSprite* gameSprite) {
    mSprites.forget(gameSprite);
}

bool SpriteListEffect::isFinished() {
    return mStopped || mSprites.empty();
}

std::shared_ptr<AnimDescription> SpriteListEffect::_holdAnim(unsigned index) {
    std::shared_ptr<AnimDescription> anim = _getAnim(index);
    _hold(anim);
    return anim;
}

void SpriteListEffect::_hold(const std::shared_ptr<AnimDescription>& anim) {
    if (anim)
        mHeld.push_back(anim);
}

glm::vec2 SpriteListEffect::_targetPosition() const {
    return SquadFollower(getDynamicParams().target).getPosition();
}

unsigned randomVariant(const std::shared_ptr<AnimDescription>& anim) {
    return anim ? anim->getRandomAnim() : AnimDescription::kNoAnim;
}

void followSquad(GameSprite* gameSprite, const SquadHandle& squad, const SquadFollow& follow) {
    if (squad.expired())
        return;
    gameSprite->addAffector(new FollowSquadViewAffector(squad, follow.offset, follow.start, follow.end));
    if (follow.slideEnd > follow.slideStart)
        gameSprite->addAffector(
            (new OffsetAffector(follow.slideFrom, {0.0f, 0.0f}, follow.slideStart, follow.slideEnd))
                ->eased(follow.slideCurve));
}

GameSprite* makeSpark(unsigned storage, const SparkBurst& burst, GameSprite::Listener* listener) {
    const glm::vec2 offset(math::randomFloat(-burst.spread, burst.spread),
                           math::randomFloat(-burst.spread, burst.spread));
    AnimSprite* sprite = tools::createAnimSprite(int(storage), burst.layer, {0.0f, 0.0f}, 0, 0, false);
    if (!sprite)
        return nullptr;
    const glm::vec2 frame = sprite->getSize();
    sprite->setSize(frame * math::randomFloat(0.3f, 0.4f));
    const glm::vec2 half = (burst.cornerFromFrame ? frame : sprite->getSize()) * 0.5f;
    sprite->setPosition(burst.centre + offset - half);
    sprite->setColor(burst.colour);
    sprite->setBlendMode(1);
    sprite->setAlpha(0.0f);
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, listener, burst.queue);
    if (!gameSprite)
        return nullptr;
    gameSprite->addAffector(new AlphaAffector(burst.start, burst.start + burst.fade, 0.0f, 1.0f));
    gameSprite->addAffector(new ScaleAffector(burst.start, burst.end, 1.0f, 0.0f));
    gameSprite->addAffector(new VelocityAffector(offset * burst.velocity,
                                                 (offset - glm::vec2(0.0f, burst.rise)) * burst.acceleration,
                                                 burst.start, burst.end, burst.start, burst.end));
    return gameSprite;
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
