#include "sources/Features/Battle/View/Effects/EffectGenericFire/EffectGenericFire.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/sprite_geometry.h"

#include <cmath>

namespace battle::view {

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
constexpr float kFlameLife = 2.3f;

std::shared_ptr<Effect> makeGenericFire(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectGenericFire>(record.getValue<EffectGenericFire::Params>());
}

const EffectClassRegistrator gGenericFire(Effect::Type::GenericFire,
                                          {&uniParamTypeId<EffectGenericFire::Params>, &makeGenericFire});

// A direction a little off straight up (negative y), drawn in degrees.
glm::vec2 risingDirection() {
    const float angle = math::randomFloat(175.0f, 185.0f) * kDegreesToRadians;
    return {std::sin(angle), std::cos(angle)};
}

} // namespace

void effect_anchors::genericFire() {}

EffectGenericFire::EffectGenericFire(const Params& params)
    : SpriteListEffect(Type::GenericFire, false), mParams(params) {}

void EffectGenericFire::onAction() {
    mFireAnim = _holdAnim(0);
    mSmokeAnim = _holdAnim(1);
    const float time = getDynamicParams().time;
    if (std::fabs(time) < 0.001f)
        return;
    mEmitTimeLeft = time;
    mEmitting = true;
}

void EffectGenericFire::onUpdate(float dt) {
    if (!mEmitting)
        return;
    const DynamicParams& common = getDynamicParams();
    const glm::vec2 anchor = common.target != nullptr ? _targetPosition() : common.position;
    mEmitTimeLeft -= dt;
    if (mEmitTimeLeft <= 0.0f)
        return;
    const float s = params::getScale();
    const glm::vec2 point = anchor + mParams.offset +
                            glm::vec2(math::randomFloat(-0.5f, 0.5f) * mParams.area.x * s,
                                      math::randomFloat(-0.5f, 0.5f) * mParams.area.y * s);
    mFireTimeLeft -= dt;
    if (mFireTimeLeft <= 0.0f && !_flame(point))
        return;
    mSmokeTimeLeft -= dt;
    if (mSmokeTimeLeft <= 0.0f)
        _puff(point);
}

bool EffectGenericFire::_flame(const glm::vec2& point) {
    const DynamicParams& common = getDynamicParams();
    mFireTimeLeft = math::randomFloat(0.01f, 0.03f);
    const float speed = math::randomFloat(5.0f, 40.0f);
    const glm::vec2 direction = risingDirection();
    const float size = math::randomFloat(0.4f, 0.6f) * common.scale;
    const unsigned storage = randomVariant(mFireAnim);
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return false;
    }
    GameSprite* flame =
        makeGameSprite(storage, common.layer, GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ANIMATED, this,
                       kViewQueue, [&](AnimSprite& sprite) {
                           // One of five starting points through the flames' frames.
                           sprite.setFrame(5 * math::randomInt(0, 4));
                           sprite.setRotation(math::randomFloat(0.0f, 360.0f));
                           sprite.setScale({size, size});
                           sprite_geometry::centreAt(sprite, point);
                           sprite.setBlendMode(1);
                       });
    if (!flame)
        return true;
    flame->addAffector(new AlphaAffector(0.0f, 0.3f, 0.0f, 1.0f));
    flame->addAffector(new AlphaAffector(1.3f, kFlameLife, 1.0f, 0.0f));
    flame->addAffector(
        new VelocityAffector(direction * speed, direction * 100.0f, 0.0f, kFlameLife, 0.0f, kFlameLife));
    mSprites.add(flame);
    return true;
}

bool EffectGenericFire::_puff(const glm::vec2& point) {
    const DynamicParams& common = getDynamicParams();
    mSmokeTimeLeft = math::randomFloat(0.05f, 0.3f);
    const float speed = math::randomFloat(7.5f, 40.0f);
    const glm::vec2 direction = risingDirection();
    const float size = math::randomFloat(0.3f, 0.5f) * common.scale;
    const float life = math::randomFloat(1.0f, 3.0f);
    const unsigned storage = randomVariant(mSmokeAnim);
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return false;
    }
    GameSprite* puff = makeGameSprite(storage, common.layer, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue,
                                      [&](AnimSprite& sprite) {
                                          sprite.setRotation(math::randomFloat(0.0f, 360.0f));
                                          sprite.setFlag(SPRITE_FLAG_FLIP_X, math::randomBool());
                                          sprite.setScale({size, size});
                                          sprite_geometry::centreAt(sprite, point);
                                          sprite.setColor(0xFF000000u);
                                      });
    if (!puff)
        return true;
    const float peak = math::randomFloat(0.2f, 0.4f);
    puff->addAffector(new AlphaAffector(0.0f, 2.0f, 0.0f, peak));
    puff->addAffector(new AlphaAffector(2.0f, life + 2.0f, peak, 0.0f));
    puff->addAffector(
        new VelocityAffector(direction * speed, direction * 50.0f, 0.0f, life + 2.0f, 0.0f, life + 2.0f));
    mSprites.add(puff);
    return true;
}

} // namespace battle::view
