#include "sources/Features/Battle/View/Effects/EffectClouds/EffectBarricadeDust.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

namespace battle::view {

namespace {

constexpr int kPuffs = 12;
constexpr int kLayerRaise = 1000;
constexpr float kFadeInSeconds = 0.2f;
constexpr float kTwoPi = 6.28318f;

std::shared_ptr<Effect> makeDust(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectBarricadeDust>(record.getValue<EffectBarricadeDust::Params>());
}

const EffectClassRegistrator gDust(Effect::Type::BarricadeDust,
                                   {&uniParamTypeId<EffectBarricadeDust::Params>, &makeDust});

} // namespace

void effect_anchors::barricadeDust() {}

EffectBarricadeDust::EffectBarricadeDust(const Params& params)
    : Effect(Type::BarricadeDust), mParams(params) {}

EffectBarricadeDust::~EffectBarricadeDust() {
    mSprites.release(false);
}

void EffectBarricadeDust::onAction() {
    mAnim = _getAnim(0);
    const float bs = params::getScale();
    for (int i = 0; i < kPuffs; ++i) {
        const float x = math::randomFloat(-5.0f, 5.0f);
        const float y = math::randomFloat(-50.0f, 50.0f);
        _createDust(getDynamicParams().position + glm::vec2(x, y) * bs);
    }
}

void EffectBarricadeDust::_createDust(const glm::vec2& centre) {
    const unsigned variant = mAnim ? mAnim->getRandomAnim() : AnimDescription::kNoAnim;
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const float bs = params::getScale();
    const glm::vec2 size = glm::vec2(78.0f, 100.0f) * math::randomFloat(1.0f, 1.15f) * bs;
    AnimSprite* sprite =
        createCentredSprite(variant, getDynamicParams().layer + kLayerRaise, centre, 0, &size);
    if (!sprite)
        return;
    if (math::randomBool())
        sprite->addFlag(SPRITE_FLAG_FLIP_X);
    sprite->setColor(mParams.colour);
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue);
    if (!gameSprite)
        return;
    const float peak = math::randomFloat(0.3f, 0.5f);
    const float fadeOut = math::randomFloat(4.0f, 6.0f);
    gameSprite->addAffector(new AlphaAffector(0.0f, kFadeInSeconds, 0.0f, peak));
    gameSprite->addAffector(new AlphaAffector(kFadeInSeconds, fadeOut + kFadeInSeconds, peak, 0.0f));
    const float angle = math::randomFloat(0.0f, kTwoPi);
    const float speed = math::randomFloat(2.5f, 4.0f) * bs;
    gameSprite->addAffector(createDrift(angle, speed, 0.0f, fadeOut + kFadeInSeconds));
    mSprites.add(gameSprite);
}

bool EffectBarricadeDust::isFinished() {
    return mStopped || mSprites.empty();
}

void EffectBarricadeDust::onFinished(GameSprite* gameSprite) {
    mSprites.forget(gameSprite);
}

} // namespace battle::view
