#include "sources/Features/Battle/View/Effects/EffectMarkers/EffectMarkers.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <algorithm>
#include <cmath>

namespace battle::view {

namespace {

constexpr unsigned char kMarkerFlags = GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ORDERED_REMOVAL;
constexpr int kSparks = 16;
constexpr float kSparkSpread = 50.0f;
constexpr float kSparkRise = 20.0f;
constexpr float kSparkVelocity = 0.1f;
constexpr uint32_t kGoldSpark = 0xFFF0B30Fu;
constexpr uint32_t kRedSpark = 0xFFFA0505u;

template <class Class> std::shared_ptr<Effect> makeMarker(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<Class>(record.getValue<typename Class::Params>());
}

template <class Class> Effect::KindClass markerClass() {
    return {&uniParamTypeId<typename Class::Params>, &makeMarker<Class>};
}

const EffectClassRegistrator gMorale(Effect::Type::Morale, markerClass<EffectMorale>());
const EffectClassRegistrator gAssist(Effect::Type::Assist, markerClass<EffectAssist>());
const EffectClassRegistrator gDamageWeapon(Effect::Type::DamageWeapon, markerClass<EffectDamageWeapon>());
const EffectClassRegistrator gHeal(Effect::Type::Heal, markerClass<EffectHeal>());

// The point a marker's sparks and particles gather around: the followed
// squad's, or the effect's position without one.
glm::vec2 anchorOf(const Effect::DynamicParams& common) {
    return common.target != nullptr ? SquadFollower(common.target).getPosition() : common.position;
}

} // namespace

void effect_anchors::markers() {}

// ---- Morale

EffectMorale::EffectMorale(const Params& params) : SpriteListEffect(Type::Morale, true), mParams(params) {}

void EffectMorale::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float t = mParams.tempo;
    const float bs = params::getScale();
    const glm::vec2 o = mParams.offset * bs;
    const int queue = _getQueue();
    const unsigned ring = randomVariant(_holdAnim(0));
    if (ring == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    auto sized = [](float side) { return [side](AnimSprite& sprite) { sprite.setSize({side, side}); }; };

    if (GameSprite* first = makeGameSprite(ring, common.layer, kMarkerFlags, this, queue, sized(51.0f))) {
        first->addAffector(new ScaleAffector(0.0f, t / 2.0f, 1.0f, 1.3f));
        first->addAffector(new AlphaAffector(0.0f, t / 2.0f, 0.0f, 1.0f));
        first->addAffector(new AlphaAffector(1.5f * t, 2.5f * t, 1.0f, 0.0f));
        followSquad(first, common.target,
                    {o, 0.0f, 2.5f * t, {0.0f, 25.0f * bs}, 0.0f, t / 2.0f, TimeRange::SineIn});
        mSprites.add(first);
        _applyPauseLayer(first, 0.0f);
    }
    GameSprite* second =
        makeGameSprite(ring, common.layer, kMarkerFlags, this, queue, [](AnimSprite& sprite) {
            sprite.setSize({66.3f, 66.3f});
            sprite.setAlpha(0.0f);
        });
    if (second) {
        second->addAffector((new ScaleAffector(t / 2.0f, 2.5f * t, 1.0f, 1.5f))->eased(TimeRange::SineOut));
        second->addAffector(new AlphaAffector(t / 2.0f, t / 2.0f + 0.35f, 0.0f, 0.5f));
        second->addAffector(new AlphaAffector(t, 2.8f * t, 0.5f, 0.0f));
        followSquad(second, common.target, {o, t / 2.0f, 2.8f * t});
        mSprites.add(second);
        _applyPauseLayer(second, 0.0f);
    }

    const std::shared_ptr<AnimDescription> spark = _holdAnim(1);
    SparkBurst burst;
    burst.centre = anchorOf(common) + o;
    burst.spread = kSparkSpread;
    burst.colour = kGoldSpark;
    burst.start = t / 2.0f;
    burst.end = 1.5f * t;
    burst.velocity = kSparkVelocity;
    burst.rise = kSparkRise;
    burst.layer = common.layer;
    burst.queue = queue;
    for (int i = 0; i < kSparks; ++i) {
        const unsigned variant = randomVariant(spark);
        if (variant == AnimDescription::kNoAnim) {
            TOLMAR_SOFT_ASSERT(!"Invalid anim!");
            return;
        }
        GameSprite* made = makeSpark(variant, burst, this);
        mSprites.add(made);
        _applyPauseLayer(made, 0.0f);
    }
}

// ---- Assist

EffectAssist::EffectAssist(const Params& params) : SpriteListEffect(Type::Assist, true), mParams(params) {}

void EffectAssist::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float bs = params::getScale();
    const glm::vec2 o = mParams.offset * bs;
    auto faint = [](AnimSprite& sprite) {
        sprite.setScale({0.4f, 0.4f});
        sprite.setAlpha(0.0f);
    };
    float arrowsAt = 0.7f;
    if (!mParams.skipDisorientation) {
        const unsigned variant = randomVariant(_holdAnim(2));
        if (variant == AnimDescription::kNoAnim) {
            TOLMAR_SOFT_ASSERT(!"Invalid anim!");
            return;
        }
        if (GameSprite* spiral =
                makeGameSprite(variant, common.layer, kMarkerFlags, this, kViewQueue, faint)) {
            spiral->addAffector(new AlphaAffector(0.7f, 0.71f, 0.0f, 1.0f));
            spiral->addAffector(new AlphaAffector(1.3f, 1.5f, 1.0f, 0.0f));
            spiral->addAffector(new RotateAffector(0.7f, 1.3f, 0.0f, 180.0f));
            followSquad(spiral, common.target, {o, 0.7f, 1.5f});
            mSprites.add(spiral);
        }
        arrowsAt = 1.4f;
    }
    const float d = arrowsAt;
    for (const auto& [index, side] : {std::pair{0u, -1.0f}, {1u, 1.0f}}) {
        const unsigned variant = randomVariant(_holdAnim(index));
        if (variant == AnimDescription::kNoAnim) {
            TOLMAR_SOFT_ASSERT(!"Invalid anim!");
            return;
        }
        GameSprite* arrow = makeGameSprite(variant, common.layer, kMarkerFlags, this, kViewQueue, faint);
        if (!arrow)
            continue;
        arrow->addAffector(new AlphaAffector(d, d + 0.01f, 0.0f, 1.0f));
        arrow->addAffector(new AlphaAffector(d + 0.2f, d + 0.4f, 1.0f, 0.0f));
        followSquad(arrow, common.target,
                    {o, d, d + 0.4f, {side * 10.0f * bs, 0.0f}, d, d + 0.2f, TimeRange::SineOut});
        mSprites.add(arrow);
    }
}

// ---- Damaged weapon

EffectDamageWeapon::EffectDamageWeapon(const Params& params)
    : SpriteListEffect(Type::DamageWeapon, true), mParams(params) {}

void EffectDamageWeapon::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float bs = params::getScale();
    const glm::vec2 o = mParams.offset * bs;
    const unsigned whole = randomVariant(_holdAnim(0));
    if (whole == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    auto scaled = [](float scale, float alpha) {
        return [scale, alpha](AnimSprite& sprite) {
            sprite.setScale({scale, scale});
            sprite.setAlpha(alpha);
        };
    };
    if (GameSprite* weapon =
            makeGameSprite(whole, common.layer, kMarkerFlags, this, kViewQueue, scaled(0.2f, 1.0f))) {
        weapon->addAffector((new ScaleAffector(0.0f, 0.2f, 0.2f, 0.25f))->eased(TimeRange::SineOut));
        weapon->addAffector(new AlphaAffector(0.0f, 0.3f, 0.0f, 1.0f));
        weapon->addAffector(new AlphaAffector(0.7f, 0.71f, 1.0f, 0.0f));
        followSquad(weapon, common.target,
                    {o, 0.0f, 0.71f, {0.0f, 30.0f * bs}, 0.0f, 0.3f, TimeRange::SineOut});
        mSprites.add(weapon);
    }
    // The upper half tilts back and rises, the lower one tilts forward and drops.
    for (const auto& [index, side] : {std::pair{1u, -1.0f}, {2u, 1.0f}}) {
        const unsigned variant = randomVariant(_holdAnim(index));
        if (variant == AnimDescription::kNoAnim) {
            TOLMAR_SOFT_ASSERT(!"Invalid anim!");
            return;
        }
        GameSprite* half =
            makeGameSprite(variant, common.layer, kMarkerFlags, this, kViewQueue, scaled(0.4f, 0.0f));
        if (!half)
            continue;
        half->addAffector(new AlphaAffector(0.7f, 0.71f, 0.0f, 1.0f));
        half->addAffector(new RotateAffector(0.7f, 0.9f, 0.0f, side * 6.0f));
        half->addAffector(new AlphaAffector(0.9f, 1.1f, 1.0f, 0.0f));
        followSquad(half, common.target,
                    {o + glm::vec2(0.0f, side * 10.0f * bs),
                     0.7f,
                     1.1f,
                     {0.0f, -side * 10.0f * bs},
                     0.7f,
                     0.9f,
                     TimeRange::SineOut});
        mSprites.add(half);
    }

    const std::shared_ptr<AnimDescription> spark = _holdAnim(3);
    SparkBurst burst;
    burst.centre = anchorOf(common) + o;
    burst.spread = kSparkSpread * bs;
    burst.colour = kRedSpark;
    burst.start = 0.7f;
    burst.end = 1.7f;
    burst.velocity = kSparkVelocity;
    burst.rise = kSparkRise;
    burst.layer = common.layer;
    for (int i = 0; i < kSparks; ++i) {
        const unsigned variant = randomVariant(spark);
        if (variant == AnimDescription::kNoAnim) {
            TOLMAR_SOFT_ASSERT(!"Invalid anim!");
            return;
        }
        mSprites.add(makeSpark(variant, burst, this));
    }
}

// ---- Heal

EffectHeal::EffectHeal(const Params& params) : SpriteListEffect(Type::Heal, true), mParams(params) {}

void EffectHeal::onAction() {
    const float time = getDynamicParams().time;
    if (std::fabs(time) < 0.001f)
        return;
    mTimeLeft = time;
    mStartedSpawning = true;
}

void EffectHeal::onUpdate(float dt) {
    if (!mStartedSpawning)
        return;
    if (mTimeLeft > 0.0f)
        mTimeLeft -= dt;
    if (mBurstCount >= mParams.count) {
        mSpawnTimer = 2.0f;
        mBurstCount = 0;
        if (mTimeLeft <= 0.0f)
            return;
    }
    mSpawnTimer -= dt;
    if (mSpawnTimer > 0.0f)
        return;
    mSpawnTimer = math::randomFloat(0.01f, 0.02f);
    ++mBurstCount;
    _spawn();
}

void EffectHeal::_spawn() {
    if (!mAnim)
        mAnim = _holdAnim(0);
    const unsigned variant = randomVariant(mAnim);
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    const float es = common.scale;
    const float bs = params::getScale();
    const float r = math::randomFloat(2.0f, 10.0f);
    const float a = math::randomFloat(-3.14159f, 3.14159f);
    const glm::vec2 u = glm::vec2(std::sin(a), std::cos(a)) * r * es;
    const glm::vec2 centre = anchorOf(common) + mParams.offset * bs + u * 5.0f * es * bs;
    AnimSprite* sprite = createCentredSprite(variant, common.layer, centre);
    if (!sprite)
        return;
    sprite->setBlendMode(1);
    const float width = sprite->getSize().x;
    GameSprite* particle = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, this, _getQueue());
    if (!particle)
        return;
    const float k = math::randomFloat(0.4f, 0.7f);
    const float total = mParams.fadeIn + mParams.hold + mParams.fadeOut;
    const float endScale = width > 0.0f ? std::max(0.0f, width * k * es - 5.0f * total) / width : 0.0f;
    particle->addAffector(new ScaleAffector(0.0f, total, k * es, endScale));
    particle->addAffector(new AlphaAffector(0.0f, mParams.fadeIn, 0.0f, 1.0f));
    particle->addAffector(new AlphaAffector(mParams.fadeIn + mParams.hold, total, 1.0f, 0.0f));
    particle->addAffector(
        new VelocityAffector(u, {0.0f, math::randomFloat(-20.0f, -5.0f)}, 0.0f, total, 0.0f, total));
    mSprites.add(particle);
    _applyPauseLayer(particle, total);
}

bool EffectHeal::isFinished() {
    return (mStartedSpawning && mTimeLeft <= 0.0f) || mStopped ||
           (mBurstCount >= mParams.count && mSprites.empty());
}

} // namespace battle::view
