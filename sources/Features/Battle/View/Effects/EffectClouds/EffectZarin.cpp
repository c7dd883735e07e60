#include "sources/Features/Battle/View/Effects/EffectClouds/EffectZarin.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <cmath>

namespace battle::view {

namespace {

constexpr uint32_t kCloudColour = 0xFF9EA885u;
constexpr float kCloudPeriod = 0.3f;
constexpr float kTwoPi = 6.28318f;
constexpr unsigned char kOwnsSprite = GameSprite::FLAG_OWNS_SPRITE;
constexpr unsigned char kPlaysOnce =
    GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ANIMATED | GameSprite::FLAG_WAIT_ANIMATION;

std::shared_ptr<Effect> makeZarin(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectZarin>(record.getValue<EffectZarin::Params>());
}

const EffectClassRegistrator gZarin(Effect::Type::Zarin, {&uniParamTypeId<EffectZarin::Params>, &makeZarin});

unsigned variantOf(const std::shared_ptr<AnimDescription>& anim) {
    return anim ? anim->getRandomAnim() : AnimDescription::kNoAnim;
}

} // namespace

void effect_anchors::zarin() {}

EffectZarin::EffectZarin(const Params&) : Effect(Type::Zarin) {}

EffectZarin::~EffectZarin() {
    // The fog's frames go with the effect's hold on them, so it cannot play on.
    if (mFog) {
        mSprites.forget(mFog);
        mFog->setListener(nullptr);
        GameSprite::destroy(mFog);
    }
    mSprites.release(false);
}

void EffectZarin::onAction() {
    const DynamicParams& common = getDynamicParams();
    const glm::vec2 centre = common.position;
    const int layer = common.layer;
    const float time = common.time;
    const float bs = params::getScale();

    mCustomAnim = _getAnim(1);
    const unsigned custom = variantOf(mCustomAnim);
    if (custom == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid custom anim!");
        return;
    }
    if (AnimSprite* sprite = createCentredSprite(custom, layer, centre)) {
        sprite->setRotation(90.0f);
        sprite->setScale({bs, bs});
        GameSprite* gameSprite = GameSprite::create(sprite, kOwnsSprite, this, kViewQueue);
        if (gameSprite)
            gameSprite->addAffector(new AlphaAffector(time - 2.0f, time, 1.0f, 0.0f));
        mSprites.add(gameSprite);
    }

    mMainAnim = _getAnim(0);
    const unsigned main = variantOf(mMainAnim);
    if (main == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid main anim!");
        return;
    }
    const glm::vec2 fogSize(200.0f, 200.0f);
    if (AnimSprite* sprite =
            createCentredSprite(main, layer + 1, centre, SPRITE_FLAG_ANIM_STOP_AT_END, &fogSize)) {
        sprite->setColor(kCloudColour);
        mFog = GameSprite::create(sprite, kPlaysOnce, this, kViewQueue);
        mSprites.add(mFog);
    }

    mDustAnim = _getAnim(2);
    for (int i = 0; i < 3; ++i) {
        const float backX = math::randomFloat(-15.0f, 15.0f);
        const float backY = math::randomFloat(-20.0f, 5.0f);
        _createCloud(centre + glm::vec2(backX, backY) * bs, layer - 2, 0.0f);
        const float frontX = math::randomFloat(-15.0f, 15.0f);
        const float frontY = math::randomFloat(10.0f, 30.0f);
        _createCloud(centre + glm::vec2(frontX, frontY) * bs, layer + 2, 0.0f);
    }
    const int later = int(std::floor(time / kCloudPeriod));
    for (int i = 1; i <= later; ++i) {
        const float x = math::randomFloat(-25.0f, 25.0f);
        const float y = math::randomFloat(-50.0f, 50.0f);
        _createCloud(centre + glm::vec2(x, y) * bs, y > 0.0f ? layer + 2 : layer - 2,
                     kCloudPeriod * float(i));
    }
}

void EffectZarin::_createCloud(const glm::vec2& centre, int layer, float start) {
    const unsigned variant = variantOf(mDustAnim);
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid main anim!");
        return;
    }
    const float bs = params::getScale();
    const glm::vec2 size = glm::vec2(117.0f, 150.0f) * math::randomFloat(1.0f, 1.15f) * bs;
    AnimSprite* sprite = createCentredSprite(variant, layer, centre, 0, &size);
    if (!sprite)
        return;
    sprite->setColor(kCloudColour);
    if (math::randomBool())
        sprite->addFlag(SPRITE_FLAG_FLIP_X);
    sprite->setAlpha(0.0f);
    GameSprite* gameSprite = GameSprite::create(sprite, kOwnsSprite, this, kViewQueue);
    if (!gameSprite)
        return;
    const float fadeOut = math::randomFloat(4.0f, 6.0f);
    gameSprite->addAffector(new AlphaAffector(start, start + 2.0f, 0.0f, 0.3f));
    gameSprite->addAffector(new AlphaAffector(start + 4.0f, start + 4.0f + fadeOut, 0.3f, 0.0f));
    const float angle = math::randomFloat(0.0f, kTwoPi);
    const float speed = math::randomFloat(2.5f, 4.0f) * bs;
    gameSprite->addAffector(createDrift(angle, speed, start, start + 4.0f + fadeOut));
    mSprites.add(gameSprite);
}

bool EffectZarin::isFinished() {
    return mStopped || mSprites.empty();
}

void EffectZarin::onFinished(GameSprite* gameSprite) {
    if (gameSprite == mFog)
        mFog = nullptr;
    mSprites.forget(gameSprite);
}

} // namespace battle::view
