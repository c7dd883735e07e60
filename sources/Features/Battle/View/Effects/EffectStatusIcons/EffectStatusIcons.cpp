#include "sources/Features/Battle/View/Effects/EffectStatusIcons/EffectStatusIcons.h"

#include "TolmarEngine/native/core/Vary.h"
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

namespace battle::view {

namespace {

// Owns the sprite; affectors removed in order; the icon shows its first frame.
constexpr unsigned char kIconFlags = GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ORDERED_REMOVAL;
// The same, stepping the frames of the animation.
constexpr unsigned char kAnimatedIconFlags = kIconFlags | GameSprite::FLAG_ANIMATED;
constexpr uint32_t kRed = 0xFFFA0505u;
constexpr float kSlideUp = 25.0f;
// Sharpshooting and restoration place their icons here, whatever their record.
constexpr glm::vec2 kFixedIconOffset{0.0f, -70.0f};

template <class Class> std::shared_ptr<Effect> makeIcon(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<Class>(record.getValue<typename Class::Params>());
}

template <class Class>
std::shared_ptr<Effect> makeIconOfKind(const UniParam<128u>& record, Effect::Type type) {
    return std::make_shared<Class>(record.getValue<typename Class::Params>(), type);
}

template <class Class, bool kShared = false> Effect::KindClass iconClass() {
    if constexpr (kShared)
        return {&uniParamTypeId<typename Class::Params>, &makeIconOfKind<Class>};
    else
        return {&uniParamTypeId<typename Class::Params>, &makeIcon<Class>};
}

const EffectClassRegistrator gContusion(Effect::Type::Contusion, iconClass<EffectContusion>());
const EffectClassRegistrator gReload(Effect::Type::Reload, iconClass<EffectReload>());
const EffectClassRegistrator gDemoralization(Effect::Type::Demoralization, iconClass<EffectDemoralization>());
const EffectClassRegistrator gPierceArmor(Effect::Type::PierceArmor, iconClass<EffectUnitAnim, true>());
const EffectClassRegistrator gInjuryCommander(Effect::Type::InjuryCommander,
                                              iconClass<EffectUnitAnim, true>());
const EffectClassRegistrator gDamageSight(Effect::Type::DamageSight, iconClass<EffectUnitAnim, true>());
const EffectClassRegistrator gDisorientation(Effect::Type::Disorientation, iconClass<EffectUnitAnim, true>());
const EffectClassRegistrator gSharpshooting(Effect::Type::Sharpshooting,
                                            iconClass<EffectSharpshootingAndRestoration, true>());
const EffectClassRegistrator gRestoration(Effect::Type::Restoration,
                                          iconClass<EffectSharpshootingAndRestoration, true>());

// Sets the sprite's size to its frame size times the factor.
auto framesTimes(float factor) {
    return [factor](AnimSprite& sprite) { sprite.setSize(sprite.getSize() * factor); };
}

// The fade in over the first 0.2 s and out over 1.2-2.2 s of the contusion and reload icons.
void addBlink(GameSprite* icon) {
    icon->addAffector(new AlphaAffector(0.0f, 0.2f, 0.0f, 1.0f));
    icon->addAffector(new AlphaAffector(1.2f, 2.2f, 1.0f, 0.0f));
}

} // namespace

void effect_anchors::statusIcons() {}

// ---- Contusion

EffectContusion::EffectContusion(const Params& params)
    : SpriteListEffect(Type::Contusion, true), mParams(params) {}

void EffectContusion::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float s = params::getScale();
    const glm::vec2 o = mParams.offset * s;
    const unsigned storage = randomVariant(_holdAnim(0));
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    GameSprite* icon =
        makeGameSprite(storage, common.layer, kIconFlags, this, kViewQueue, [](AnimSprite& sprite) {
            sprite.setScale({0.12f, 0.12f});
        });
    if (icon) {
        icon->addAffector((new ScaleAffector(0.0f, 0.2f, 0.12f, 0.25f))->eased(TimeRange::SineOut));
        addBlink(icon);
        followSquad(icon, common.target,
                    {o, 0.0f, 2.2f, {0.0f, kSlideUp * s}, 0.0f, 0.2f, TimeRange::SineOut});
        mSprites.add(icon);
    }

    // The sparks burst around the squad: without one there is nowhere to put them.
    if (!TOLMAR_SOFT_ASSERT(getDynamicParams().target != nullptr))
        return;
    const std::shared_ptr<AnimDescription> spark = _holdAnim(1);
    SparkBurst burst;
    burst.centre = _targetPosition() + o;
    burst.spread = 50.0f * s;
    burst.colour = kRed;
    burst.cornerFromFrame = true;
    burst.start = 0.2f;
    burst.end = 1.6f;
    burst.layer = common.layer;
    for (int i = 0; i < 16; ++i) {
        const unsigned variant = randomVariant(spark);
        if (variant == AnimDescription::kNoAnim) {
            TOLMAR_SOFT_ASSERT(!"Invalid anim!");
            return;
        }
        mSprites.add(makeSpark(variant, burst, this));
    }
}

// ---- Reload

EffectReload::EffectReload(const Params& params) : SpriteListEffect(Type::Reload, true), mParams(params) {}

void EffectReload::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float s = params::getScale();
    const unsigned storage = randomVariant(_holdAnim(0));
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    GameSprite* icon = makeGameSprite(storage, common.layer, kIconFlags, this, kViewQueue, framesTimes(s));
    if (!icon)
        return;
    icon->addAffector((new ScaleAffector(0.0f, 0.2f, 1.0f, 1.25f))->eased(TimeRange::SineOut));
    addBlink(icon);
    icon->addAffector((new RotateAffector(0.2f, 0.5f, 0.0f, 180.0f))->eased(TimeRange::QuadIn));
    followSquad(icon, common.target,
                {mParams.offset * s, 0.0f, 2.2f, {0.0f, kSlideUp * s}, 0.0f, 0.2f, TimeRange::SineOut});
    mSprites.add(icon);
}

// ---- Demoralization

EffectDemoralization::EffectDemoralization(const Params& params)
    : SpriteListEffect(Type::Demoralization, true), mParams(params) {}

void EffectDemoralization::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float s = params::getScale();
    const glm::vec2 o = mParams.offset * s;
    const unsigned storage = randomVariant(_holdAnim(0));
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    GameSprite* icon =
        makeGameSprite(storage, common.layer, kIconFlags, this, kViewQueue, [s](AnimSprite& sprite) {
            sprite.setSize({51.0f * s, 51.0f * s});
        });
    if (icon) {
        icon->addAffector((new ScaleAffector(0.0f, 2.0f, 1.0f, 1.3f))->eased(TimeRange::QuadIn));
        icon->addAffector(new AlphaAffector(0.0f, 2.0f, 0.0f, 1.0f));
        icon->addAffector(new AlphaAffector(3.0f, 4.0f, 1.0f, 0.0f));
        followSquad(icon, common.target, {o, 0.0f, 4.0f, {0.0f, -5.0f * s}, 0.0f, 2.0f, TimeRange::QuadIn});
        mSprites.add(icon);
    }

    const unsigned arrowStorage = randomVariant(_holdAnim(1));
    if (arrowStorage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    // The arrows fall around the squad: without one there is nowhere to put them.
    if (!TOLMAR_SOFT_ASSERT(getDynamicParams().target != nullptr))
        return;
    const glm::vec2 centre = _targetPosition() + o;
    for (int i = 0; i < 20; ++i) {
        const float t = 2.0f + 0.2f * float(i);
        const glm::vec2 spread(math::randomFloat(-50.0f, 50.0f) * s, math::randomFloat(-50.0f, 50.0f) * s);
        GameSprite* arrow =
            makeGameSprite(arrowStorage, common.layer, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue,
                           [&](AnimSprite& sprite) {
                               sprite.setPosition(centre + spread - sprite.getSize() * 0.5f);
                               sprite.setSize(sprite.getSize() * math::randomFloat(0.5f, 0.8f) * s);
                               sprite.setColor(kRed);
                               sprite.setAlpha(0.0f);
                               sprite.setFlag(SPRITE_FLAG_FLIP_Y, true);
                               sprite.setBlendMode(1);
                           });
        if (!arrow)
            continue;
        arrow->addAffector(new AlphaAffector(t, t, 0.0f, 1.0f));
        arrow->addAffector(new ScaleAffector(t, t + 1.0f, 1.0f, 0.0f));
        arrow->addAffector(new VelocityAffector({0.0f, 0.0f}, {0.0f, math::randomFloat(15.0f, 25.0f) * s}, t,
                                                t + 1.0f, t, t + 1.0f));
        mSprites.add(arrow);
    }
}

// ---- The icons that break in two

EffectUnitAnim::EffectUnitAnim(const Params& params, Type type)
    : SpriteListEffect(type, true), mParams(params) {}

SimpleArray<String, 128> EffectUnitAnim::getAnimKeys(Type type) {
    switch (type) {
    case Type::PierceArmor:
    case Type::InjuryCommander:
    case Type::DamageSight:
    case Type::Disorientation:
        return Effect::getAnimKeys(type);
    default:
        TOLMAR_SOFT_ASSERT(!"Wrong effect type.");
        return {};
    }
}

std::shared_ptr<AnimDescription> EffectUnitAnim::_holdUnitAnim(unsigned index) {
    const SimpleArray<String, 128> keys = getAnimKeys(getType());
    if (index >= keys.size())
        return {};
    std::shared_ptr<AnimDescription> anim = AnimDescription::get(keys[index]);
    _hold(anim);
    return anim;
}

void EffectUnitAnim::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float s = params::getScale();
    const glm::vec2 o = mParams.offset * s;
    const unsigned whole = randomVariant(_holdUnitAnim(0));
    if (whole == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    if (GameSprite* icon =
            makeGameSprite(whole, common.layer, kIconFlags, this, kViewQueue, framesTimes(s * 0.2f))) {
        icon->addAffector(new ScaleAffector(0.0f, 0.5f, 1.0f, 1.25f));
        followSquad(icon, common.target,
                    {o, 0.0f, 0.5f, {0.0f, kSlideUp * s}, 0.0f, 0.5f, TimeRange::SineOut});
        mSprites.add(icon);
    }
    const unsigned left = randomVariant(_holdUnitAnim(1));
    if (left == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    unsigned storage = left;
    for (float m : {-5.0f, 5.0f}) {
        if (m > 0.0f) {
            storage = randomVariant(_holdUnitAnim(2));
            if (storage == AnimDescription::kNoAnim) {
                TOLMAR_SOFT_ASSERT(!"Invalid anim!");
                return;
            }
        }
        GameSprite* half =
            makeGameSprite(storage, common.layer, kIconFlags, this, kViewQueue, [s](AnimSprite& sprite) {
                sprite.setScale({0.25f * s, 0.25f * s});
                sprite.setAlpha(0.0f);
            });
        if (!half)
            continue;
        half->addAffector(new AlphaAffector(0.5f, 0.5f, 0.0f, 1.0f));
        half->addAffector(new RotateAffector(0.5f, 0.8f, 0.0f, m));
        half->addAffector(new AlphaAffector(1.5f, 2.5f, 1.0f, 0.0f));
        followSquad(half, common.target,
                    {o + glm::vec2(m * s, -2.5f * s),
                     0.0f,
                     2.5f,
                     {-m * s, 2.5f * s},
                     0.5f,
                     0.8f,
                     TimeRange::SineOut});
        mSprites.add(half);
    }
}

// ---- Sharpshooting and restoration

EffectSharpshootingAndRestoration::EffectSharpshootingAndRestoration(const Params&, Type type)
    : SpriteListEffect(type, false) {}

SimpleArray<String, 128> EffectSharpshootingAndRestoration::getAnimKeys(Type type) {
    return Effect::getAnimKeys(type == Type::Sharpshooting ? Type::Sharpshooting : Type::Restoration);
}

std::shared_ptr<AnimDescription> EffectSharpshootingAndRestoration::_holdOwnAnim(unsigned index) {
    std::shared_ptr<AnimDescription> anim = AnimDescription::get(getAnimKeys(getType())[index]);
    _hold(anim);
    return anim;
}

void EffectSharpshootingAndRestoration::onAction() {
    const DynamicParams& common = getDynamicParams();
    if (!(common.target != nullptr)) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "getDynamicParams().target != nullptr"" !!!");
        // clang-format on
        return;
    }
    const unsigned main = randomVariant(_holdOwnAnim(0));
    const unsigned startIcon = randomVariant(_holdOwnAnim(1));
    if (main == AnimDescription::kNoAnim || startIcon == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const float s = params::getScale();
    const glm::vec2 o = kFixedIconOffset * s;
    const int queue = _getQueue();
    GameSprite* icon =
        makeGameSprite(startIcon, common.layer, kIconFlags, this, queue, [s](AnimSprite& sprite) {
            sprite.setBlendMode(1);
            sprite.setSize(sprite.getSize() * s);
        });
    if (icon) {
        icon->addAffector((new ScaleAffector(0.0f, 0.25f, 0.3f, 1.2f))->eased(TimeRange::SineOut));
        icon->addAffector(new AlphaAffector(0.0f, 0.25f, 0.0f, 1.0f));
        icon->addAffector(new AlphaAffector(0.75f, 1.25f, 1.0f, 0.0f));
        followSquad(icon, common.target,
                    {o, 0.0f, 1.25f, {0.0f, kSlideUp * s}, 0.0f, 0.25f, TimeRange::SineOut});
        mSprites.add(icon);
    }
    GameSprite* animation =
        makeGameSprite(main, common.layer, kAnimatedIconFlags, this, queue, [s](AnimSprite& sprite) {
            sprite.setBlendMode(1);
            sprite.setAlpha(0.0f);
            sprite.setSize(sprite.getSize() * s * 1.2f);
            sprite.setFlag(SPRITE_FLAG_ANIM_STOP_AT_END, true);
        });
    if (animation) {
        animation->addAffector(new AlphaAffector(0.25f, 0.25f, 0.0f, 1.0f));
        animation->addAffector(new AlphaAffector(1.26f, 2.1f, 1.0f, 0.0f));
        followSquad(animation, common.target, {o, 0.0f, 2.1f});
        mSprites.add(animation);
    }

    const unsigned spark = randomVariant(_holdOwnAnim(2));
    if (spark == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    // A busy sprite queue gets a smaller burst.
    const float load = float(vary::getNumObjects(queue));
    const float capacity = float(vary::getCapacity(queue));
    const int sparks = load > 0.6f * capacity ? 2 : load > 0.4f * capacity ? 8 : 16;
    SparkBurst burst;
    burst.centre = _targetPosition() + o;
    burst.colour = getType() == Type::Sharpshooting ? 0xFFF0B30Fu : 0xFF3BFF4Du;
    burst.cornerFromFrame = true;
    burst.start = 0.25f;
    burst.end = 0.75f;
    burst.velocity = 0.1f;
    burst.rise = 20.0f;
    burst.layer = common.layer;
    burst.queue = queue;
    for (int i = 0; i < sparks; ++i)
        mSprites.add(makeSpark(spark, burst, this));
}

bool EffectSharpshootingAndRestoration::isFinished() {
    return mSprites.empty();
}

} // namespace battle::view
