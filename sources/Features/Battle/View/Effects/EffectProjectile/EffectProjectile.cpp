#include "sources/Features/Battle/View/Effects/EffectProjectile/EffectProjectile.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSpriteTemplate.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/graphics/Material.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace battle::view {

namespace {

constexpr float kPi = 3.14159f;
constexpr float kMaxTracerLength = 105.0f;
constexpr float kMaxPuffLength = 123.0f;
constexpr float kTracerWidth = 13.0f;
// Shorter than this on the field, a tracer is no line a person sees.
constexpr float kMinTracerLength = 1.0f;
constexpr float kBigFactor = 1.5f;
constexpr float kPuffInterval = 0.03f;
constexpr unsigned kSmokePictures = 9;

template <class Class> std::shared_ptr<Effect> makeProjectile(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<Class>(record.getValue<EffectProjectile::Params>());
}

template <class Class> EffectClassRegistrator joinProjectile(Effect::Type type) {
    return EffectClassRegistrator(type, {&uniParamTypeId<EffectProjectile::Params>, &makeProjectile<Class>});
}

const EffectClassRegistrator gKinds[] = {
    joinProjectile<EffectRocketProjectile>(Effect::Type::RocketProjectile),
    joinProjectile<EffectZarinProjectile>(Effect::Type::ZarinProjectile),
    joinProjectile<EffectBigBulletProjectile>(Effect::Type::BigBulletProjectile),
    joinProjectile<EffectSmallBulletProjectile>(Effect::Type::SmallBulletProjectile),
    joinProjectile<EffectMedicProjectile>(Effect::Type::MedicProjectile),
    joinProjectile<EffectFlameProjectile>(Effect::Type::FlameProjectile),
    joinProjectile<EffectBomberProjectile>(Effect::Type::BomberProjectile),
    joinProjectile<EffectBomberBombProjectile>(Effect::Type::BomberBombProjectile),
    joinProjectile<EffectMortarRoundProjectile>(Effect::Type::MortarRoundProjectile),
    joinProjectile<EffectMineProjectile>(Effect::Type::MineProjectile),
};

unsigned variantOf(const std::shared_ptr<AnimDescription>& anim) {
    return anim ? anim->getRandomAnim() : AnimDescription::kNoAnim;
}

// The trail's width factor: the flight's scale, halved, never below 1.
float trailWidthFactor(float es, float scale) {
    return std::max(1.0f, es * scale * 0.5f);
}

} // namespace

void effect_anchors::projectiles() {}

namespace {

// Every projectile alive, so the field audit finds those in flight.
std::vector<const EffectProjectile*>& liveProjectiles() {
    static std::vector<const EffectProjectile*> projectiles;
    return projectiles;
}

} // namespace

EffectProjectile::EffectProjectile(Type type, const Params& params) : Effect(type), mParams(params) {
    liveProjectiles().push_back(this);
}

EffectProjectile::~EffectProjectile() {
    _destroyFlight();
    std::erase(liveProjectiles(), this);
}

std::vector<const Sprite*> EffectProjectile::getFlyingSprites() {
    std::vector<const Sprite*> sprites;
    for (const EffectProjectile* projectile : liveProjectiles())
        if (projectile->mFlyingSprite)
            sprites.push_back(projectile->mFlyingSprite);
    return sprites;
}

void EffectProjectile::_destroyFlight() {
    if (mFlyingGameSprite) {
        mFlyingGameSprite->setListener(nullptr);
        GameSprite::destroy(mFlyingGameSprite);
    }
    if (mFlyingSprite) {
        Sprite* sprite = mFlyingSprite;
        mFlyingSprite = nullptr;
        Sprite::destroy(sprite);
    }
}

bool EffectProjectile::_isStretched() const {
    return mParams.kind >= kTracer && mParams.kind <= kHighArc;
}

void EffectProjectile::onAction() {
    mFlyingAnim = _getAnim(0);
    const unsigned variant = variantOf(mFlyingAnim);
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    const glm::vec2 start = common.position;
    const bool hasTarget = !common.target.expired();
    const glm::vec2 goal =
        hasTarget ? SquadFollower(common.target).getPosition() + common.targetOffset : common.targetPosition;
    const float angle = std::atan2(goal.y - start.y, goal.x - start.x) * 180.0f / kPi;
    const float time = common.time;
    const float es = common.scale;
    const float big = mParams.big ? kBigFactor : 1.0f;
    const float tracerLength = std::min(glm::length(goal - start), kMaxTracerLength) * mParams.scale * es * big;
    // A tracer stretches over its flight: a shot at its own muzzle has none
    // to draw, and the effect ends at once.
    if (_isStretched() && !(tracerLength >= kMinTracerLength))
        return;

    mFlyingSprite = tools::createAnimSprite(int(variant), common.layer, {0.0f, 0.0f},
                                            SPRITE_FLAG_ANIM_STOP_AT_END, 0, false);
    if (!mFlyingSprite)
        return;
    if (mParams.mirrorY)
        mFlyingSprite->addFlag(SPRITE_FLAG_FLIP_Y);
    mFlyingSprite->setBlendMode(mParams.blendMode);
    mFlyingSprite->setRotation(angle);
    mFlyingSprite->addFlag(SPRITE_FLAG_ANIM_LOOP);
    if (_isStretched())
        mFlyingSprite->setSize(glm::vec2(tracerLength, kTracerWidth * mParams.scale * es * big));
    else
        mFlyingSprite->setScale(glm::vec2(mParams.scale * es * big));

    mFlyingGameSprite = GameSprite::create(mFlyingSprite, GameSprite::FLAG_ANIMATED, this, _getQueue());
    if (!mFlyingGameSprite) {
        _destroyFlight();
        return;
    }
    const bool tracer = _isStretched();
    const float fadeIn = (tracer ? 0.2f : 0.1f) * time;
    const float fadeOutFrom = (tracer ? 0.5f : 0.9f) * time;
    mFlyingGameSprite->addAffector(new AlphaAffector(0.0f, fadeIn, mParams.alpha0, mParams.alpha1));
    mFlyingGameSprite->addAffector(new AlphaAffector(fadeOutFrom, time, mParams.alpha1, mParams.alpha2));
    if (mParams.kind == kHighArc || mParams.kind == kLowArc) {
        const float height = mParams.kind == kHighArc ? 90.0f : 50.0f;
        mFlyingGameSprite->addAffector(new PositionWithGravitationAffector(start, goal, 0.0f, time, height));
    } else if (hasTarget) {
        const bool flameFlight = getType() == Type::FlameProjectile && mParams.kind != kTracer;
        const glm::vec2 offset = flameFlight ? glm::vec2(0.0f) : common.targetOffset;
        mFlyingGameSprite->addAffector(new ReachSquadViewAffector(start, common.target, offset, 0.0f, time));
    } else {
        mFlyingGameSprite->addAffector(new PositionAffector(start, common.targetPosition, 0.0f, time));
    }
    _applyPauseLayer(mFlyingGameSprite, 0.0f);
    onCreated(mFlyingGameSprite);
    createTrail(goal, angle);
}

String EffectProjectile::getTrailTemplateName(float angle) const {
    std::string name = mParams.big ? "Trace Template Big" : "Trace Template";
    if (mParams.kind == kTracer)
        name += " " + std::to_string(int(angle));
    if (_isStartedInPause())
        name += "_p";
    const int step = int(trailWidthFactor(getDynamicParams().scale, mParams.scale) * 10.0f);
    if (step != 10)
        name += std::to_string(step);
    return String(name);
}

void EffectProjectile::createTrail(const glm::vec2& goal, float angle) {
    if (!mFlyingGameSprite || mParams.noTrail || params::getGameplayType() == params::kZUL ||
        mParams.kind < 1 || mParams.kind > kHighArc)
        return;
    mTrailAnim = _getAnim(1);
    if (variantOf(mTrailAnim) == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    const String name = getTrailTemplateName(angle);
    GameSpriteTemplate* trail = GameSpriteTemplate::find(name.data());
    if (!trail) {
        trail = GameSpriteTemplate::create(name.data(), int16_t(common.layer), GameSprite::FLAG_OWNS_SPRITE,
                                           _getQueue());
        if (!trail)
            return;
        if (mParams.big)
            trail->setBlendMode(1);
        for (unsigned u = 1; u <= kSmokePictures; ++u) {
            char picture[16];
            std::snprintf(picture, sizeof(picture), "smoke_0%u", u);
            if (Material* material = Material::get(picture))
                trail->addMaterial(material);
        }
        const float c = trailWidthFactor(common.scale, mParams.scale);
        const glm::vec2 puffScale(std::min(glm::length(goal - common.position), kMaxPuffLength) / 64.0f,
                                  c * (mParams.big ? 14.0f : 8.0f) / 64.0f);
        trail->addAffector(new AlphaAffector(0.0f, 0.1f, 0.0f, 0.8f));
        trail->addAffector(new AlphaAffector(0.1f, 1.1f, 0.8f, 0.0f));
        trail->addAffector(
            new ColorAffector(0.0f, mParams.trailColor.r, mParams.trailColor.g, mParams.trailColor.b));
        if (mParams.kind == kTracer)
            trail->addAffector(new RotateAffector(0.0f, 0.001f, angle, angle));
        trail->addAffector(new ScaleAffector(puffScale, puffScale, 0.0f, 0.0f));
    }
    mFlyingGameSprite->addAffector(
        new EmitterAffector(trail, common.layer, true, 0.0f, common.time, kPuffInterval, 0.0f));
}

bool EffectProjectile::isFinished() {
    return mStopped || !mFlyingGameSprite;
}

void EffectProjectile::onFinished(GameSprite* gameSprite) {
    if (gameSprite != mFlyingGameSprite)
        return;
    mFlyingGameSprite = nullptr;
    onFlightEnded(gameSprite);
    _destroyFlight();
}

EffectFlameProjectile::EffectFlameProjectile(const Params& params)
    : EffectProjectile(Type::FlameProjectile, params) {}

EffectFlameProjectile::~EffectFlameProjectile() {
    _destroyGlow();
}

void EffectFlameProjectile::_destroyGlow() {
    if (mGlow) {
        mGlow->setListener(nullptr);
        GameSprite::destroy(mGlow);
    }
    affector_targets::untrack(mFlameHandle);
    mFlameHandle = {};
}

void EffectFlameProjectile::onCreated(GameSprite* flight) {
    const float time = getDynamicParams().time;
    const float turn = math::randomFloat(0.0f, 360.0f);
    const float sweep = math::randomFloat(-60.0f, 60.0f);
    flight->addAffector(new ScaleAffector(0.0f, time, 0.3f, 0.8f));
    flight->addAffector(new RotateAffector(0.0f, time, turn, turn + sweep));
}

void EffectFlameProjectile::createTrail(const glm::vec2&, float) {
    if (!getFlyingSprite())
        return;
    mGlowAnim = _getAnim(1);
    const unsigned variant = variantOf(mGlowAnim);
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    AnimSprite* sprite = tools::createAnimSprite(int(variant), common.layer - 1, {0.0f, 0.0f},
                                                 SPRITE_FLAG_ANIM_STOP_AT_END, 0, false);
    if (!sprite)
        return;
    sprite->addFlag(SPRITE_FLAG_ANIM_LOOP);
    sprite->setColor(0x00000000u);
    mGlow = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ANIMATED, this,
                               kViewQueue);
    if (!mGlow)
        return;
    const float time = common.time;
    const float peak = math::randomFloat(0.2f, 0.4f);
    const float turn = math::randomFloat(0.0f, 360.0f);
    mFlameHandle = affector_targets::track(getFlyingSprite());
    mGlow->addAffector(new FollowPositionAffector(mFlameHandle, {-5.0f, 0.0f}, 0.0f, time));
    mGlow->addAffector(new ScaleAffector(0.0f, time, 0.2f, 0.7f));
    mGlow->addAffector(new AlphaAffector(0.0f, time * 0.5f, 0.0f, peak));
    mGlow->addAffector(new AlphaAffector(time * 0.5f, time, peak, 0.0f));
    const float sweep = math::randomFloat(-60.0f, 60.0f);
    mGlow->addAffector(new RotateAffector(0.0f, time, turn, turn + 2.0f * sweep));
}

void EffectFlameProjectile::onFlightEnded(GameSprite*) {
    _destroyGlow();
}

void EffectFlameProjectile::onFinished(GameSprite* gameSprite) {
    if (gameSprite == mGlow) {
        mGlow = nullptr;
        return;
    }
    EffectProjectile::onFinished(gameSprite);
}

} // namespace battle::view
