#include "sources/Features/Battle/View/Effects/EffectClouds/EffectSmoke.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

namespace battle::view {

namespace {

constexpr float kSpawnPeriod = 0.4f;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kDegreesToRadians = 3.14159f / 180.0f;

std::shared_ptr<Effect> makeSmoke(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectSmoke>(record.getValue<EffectSmoke::Params>());
}

const EffectClassRegistrator gSmoke(Effect::Type::Smoke, {&uniParamTypeId<EffectSmoke::Params>, &makeSmoke});

} // namespace

void effect_anchors::smoke() {}

EffectSmoke::EffectSmoke(const Params& params) : Effect(Type::Smoke), mParams(params) {}

EffectSmoke::~EffectSmoke() {
    mSprites.release(false);
}

void EffectSmoke::onAction() {
    mEmissionLeft = getDynamicParams().time;
}

void EffectSmoke::onUpdate(float dt) {
    mEmissionLeft -= dt;
    if (mEmissionLeft < 0.0f)
        return;
    mSpawnTimer -= dt;
    if (mSpawnTimer > 0.0f || isHidden())
        return;
    mSpawnTimer = kSpawnPeriod;
    _emit();
}

void EffectSmoke::_emit() {
    if (!mAnim)
        mAnim = _getAnim(0);
    const unsigned variant = mAnim ? mAnim->getRandomAnim() : AnimDescription::kNoAnim;
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    const float es = common.scale;
    const glm::vec2 offset(common.flipped ? -mParams.offset.x : mParams.offset.x, mParams.offset.y);
    AnimSprite* sprite = createCentredSprite(variant, common.layer, common.position + offset * es);
    if (!sprite)
        return;
    sprite->setColor(mParams.colour);
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue);
    if (!gameSprite)
        return;
    const float growth = math::randomFloat(0.8f, 1.2f);
    const float angle = math::randomFloat(mParams.angleMin, mParams.angleMax) * kDegreesToRadians;
    const float lifetime = mParams.lifetime;
    gameSprite->addAffector(
        new ScaleAffector(0.0f, lifetime, mParams.scaleFrom * es, 2.0f * mParams.scaleTo * growth * es));
    gameSprite->addAffector(new AlphaAffector(0.0f, kFadeInSeconds, 0.0f, mParams.alpha));
    gameSprite->addAffector(new AlphaAffector(kFadeInSeconds, lifetime, mParams.alpha, 0.0f));
    gameSprite->addAffector(createDrift(angle, mParams.speed * es, 0.0f, lifetime));
    mSprites.add(gameSprite);
}

bool EffectSmoke::isFinished() {
    return mStopped || (mEmissionLeft < 0.0f && mSprites.empty());
}

void EffectSmoke::onFinished(GameSprite* gameSprite) {
    mSprites.forget(gameSprite);
}

} // namespace battle::view
