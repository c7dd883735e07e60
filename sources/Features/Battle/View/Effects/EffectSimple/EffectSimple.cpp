#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/media/fmod/tolmar_fmod.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <algorithm>
#include <cmath>

namespace battle::view {

namespace {

// Owns the sprite, advances its animation and waits for the animation's end.
constexpr unsigned char kGameSpriteFlags =
    GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ANIMATED | GameSprite::FLAG_WAIT_ANIMATION;
// Below this a `time` means "no time".
constexpr float kMinTime = 0.001f;
constexpr float kFadeOutSeconds = 0.5f;

template <class Class> std::shared_ptr<Effect> makeSimple(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<Class>(record.getValue<EffectSimple::Params>());
}

template <class Class> EffectClassRegistrator joinSimple(Effect::Type type) {
    return EffectClassRegistrator(type, {&uniParamTypeId<EffectSimple::Params>, &makeSimple<Class>});
}

const EffectClassRegistrator gKinds[] = {
    joinSimple<EffectMazzleBig>(Effect::Type::MazzleBig),
    joinSimple<EffectMazzleGun>(Effect::Type::MazzleGun),
    joinSimple<EffectMazzleMachinegun>(Effect::Type::MazzleMachinegun),
    joinSimple<EffectBulletGroundHit>(Effect::Type::BulletGroundHit),
    joinSimple<EffectBulletMetalHit>(Effect::Type::BulletMetalHit),
    joinSimple<EffectPropagandaBack>(Effect::Type::PropagandaBack),
    joinSimple<EffectPropagandaCenter>(Effect::Type::PropagandaCenter),
    joinSimple<EffectPropagandaFront>(Effect::Type::PropagandaFront),
    joinSimple<EffectPropagandaGround>(Effect::Type::PropagandaGround),
    joinSimple<EffectFire>(Effect::Type::Fire),
    joinSimple<EffectIdleFire>(Effect::Type::IdleFire),
    joinSimple<EffectIdleLeaves>(Effect::Type::IdleLeaves),
    joinSimple<EffectRepair>(Effect::Type::Repair),
    joinSimple<EffectExplosionGround>(Effect::Type::ExplosionGround),
    joinSimple<EffectExplosionFinal>(Effect::Type::ExplosionFinal),
    joinSimple<EffectExplosionMedium>(Effect::Type::ExplosionMedium),
    joinSimple<EffectExplosionMediumGround>(Effect::Type::ExplosionMediumGround),
    joinSimple<EffectExplosionSmall>(Effect::Type::ExplosionSmall),
    joinSimple<EffectExplosionSmallGround>(Effect::Type::ExplosionSmallGround),
    joinSimple<EffectPhosphorousBomb>(Effect::Type::PhosphorousBomb),
    joinSimple<EffectFrenzy>(Effect::Type::Frenzy),
    joinSimple<EffectFrenzyBuff>(Effect::Type::FrenzyBuff),
    joinSimple<EffectStunShell>(Effect::Type::StunShell),
    joinSimple<EffectFortification>(Effect::Type::Fortification),
    joinSimple<EffectRadioInterferenceDmg>(Effect::Type::RadioInterferenceDmg),
    joinSimple<EffectRadioInterferenceHit>(Effect::Type::RadioInterferenceHit),
    joinSimple<EffectRadioInterference>(Effect::Type::RadioInterference),
    joinSimple<EffectMine>(Effect::Type::Mine),
    joinSimple<EffectMineDecal>(Effect::Type::MineDecal),
    joinSimple<EffectMineCircle>(Effect::Type::MineCircle),
    joinSimple<EffectZULMerge>(Effect::Type::ZULMerge),
};

} // namespace

void effect_anchors::simple() {}

EffectSimple::EffectSimple(Type type, const Params& params) : Effect(type), mParams(params) {}

EffectSimple::EffectSimple(Type type, const Params& params, const char* soundEvent)
    : EffectSimple(type, params) {
    mSound = std::make_unique<tolmar_fmod::EventHandle>(tolmar_fmod::playEventOwner(soundEvent, false));
}

EffectSimple::~EffectSimple() {
    if (mGameSprite) {
        mGameSprite->setListener(nullptr);
        GameSprite::destroy(mGameSprite);
    }
    if (mSound)
        tolmar_fmod::stopAndRelease(*mSound);
    mAnim.reset();
}

float EffectSimple::_effectiveTime() const {
    const float time = std::fabs(getDynamicParams().time);
    return time >= kMinTime ? time : 0.0f;
}

void EffectSimple::onAction() {
    mAnim = _getAnim(0);
    const unsigned storage = mAnim ? mAnim->getRandomAnim() : AnimDescription::kNoAnim;
    if (storage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid explosion anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    const int queue = _getQueue();
    AnimSprite* sprite = tools::createAnimSprite(int(storage), common.layer, {0.0f, 0.0f}, 0, 0, false);
    if (!sprite)
        return;
    sprite->setScale(glm::vec2(mParams.scale * common.scale));
    const bool hasTarget = !common.target.expired();
    const glm::vec2 anchor =
        hasTarget ? SquadFollower(common.target).getPosition() + common.targetOffset : common.position;
    sprite->setPosition(anchor + mParams.offset - sprite->getSize() * 0.5f);
    sprite->setRotation(common.rotation);
    if (common.flipped)
        sprite->addFlag(SPRITE_FLAG_FLIP_X);
    sprite->addFlag(mParams.looped ? SPRITE_FLAG_ANIM_LOOP : SPRITE_FLAG_ANIM_STOP_AT_END);
    if (mParams.additive)
        sprite->setBlendMode(1);
    sprite->setAlpha(mParams.alpha);
    // The sprite keeps the default frame rate.
    const float animLength = float(sprite->getNumFrames()) / AnimSprite::kDefaultFPS;

    mGameSprite = GameSprite::create(sprite, kGameSpriteFlags, this, queue);
    if (mGameSprite) {
        const float time = _effectiveTime();
        if (time > 0.0f && hasTarget)
            mGameSprite->addAffector(
                new FollowSquadViewAffector(common.target, common.targetOffset + mParams.offset, 0.0f, time));
        _applyPauseLayer(mGameSprite, animLength);
    }
    _addAffectors();
    if (mSound) {
        tolmar_fmod::setPosition3D(*mSound, common.position);
        tolmar_fmod::play(*mSound);
    }
}

void EffectSimple::_addAffectors() {
    const float time = _effectiveTime();
    if (mGameSprite && time > 0.0f)
        mGameSprite->addAffector(new AlphaAffector(time - kFadeOutSeconds, time, mParams.alpha, 0.0f));
}

bool EffectSimple::isFinished() {
    return mStopped || !mGameSprite;
}

void EffectSimple::onFinished(GameSprite* gameSprite) {
    if (gameSprite == mGameSprite)
        mGameSprite = nullptr;
}

EffectIdleFire::EffectIdleFire(const Params& params)
    : EffectSimple(Type::IdleFire, params, "Amb_Fire_Ground") {}

EffectFortification::EffectFortification(const Params& params) : EffectSimple(Type::Fortification, params) {}

void EffectFortification::_addAffectors() {
    GameSprite* gameSprite = getGameSprite();
    if (!gameSprite)
        return;
    gameSprite->addAffector(new ScaleAffector(2.0f, 2.5f, 1.0f, 0.8333333f));
    gameSprite->addAffector(new AlphaAffector(2.0f, 3.0f, 1.0f, 0.0f));
}

EffectRadioInterference::EffectRadioInterference(const Params& params)
    : EffectSimple(Type::RadioInterference, params) {}

void EffectRadioInterference::_addAffectors() {
    constexpr float kStart = 0.1f;
    constexpr int kMaxBlinks = 10;
    constexpr float kDim = 0.2f;
    GameSprite* gameSprite = getGameSprite();
    const float time = _effectiveTime();
    if (!gameSprite || time <= 0.0f)
        return;
    const float span = time - kStart;
    int count = int(span * 2.0f);
    float period = 0.0f;
    if (count > kMaxBlinks) {
        count = kMaxBlinks;
        period = span / float(kMaxBlinks);
    } else if (count >= 1) {
        period = span / float(count);
    }
    const float alpha = getParams().alpha;
    gameSprite->getSprite()->setAlpha(0.0f);
    for (int i = 0; i < count; ++i) {
        const float begin = kStart + float(i) * period;
        const float middle = kStart + (float(i) + 0.5f) * period;
        const float end = kStart + float(i + 1) * period;
        gameSprite->addAffector(new AlphaAffector(begin, middle, kDim, alpha));
        gameSprite->addAffector(new AlphaAffector(middle, end, alpha, i + 1 == count ? 0.0f : kDim));
    }
}

EffectMineCircle::EffectMineCircle(const Params& params) : EffectSimple(Type::MineCircle, params) {}

void EffectMineCircle::_addAffectors() {
    constexpr float kLongestGrowth = 0.166f;
    constexpr float kVanishSeconds = 0.01f;
    GameSprite* gameSprite = getGameSprite();
    const float time = _effectiveTime();
    if (!gameSprite || time <= 0.0f)
        return;
    const float growth = std::min(time, kLongestGrowth);
    const float alpha = getParams().alpha;
    gameSprite->addAffector(new AlphaAffector(0.0f, growth, 0.0f, alpha));
    gameSprite->addAffector(new ScaleAffector(0.0f, growth, 0.0f, 1.0f));
    gameSprite->addAffector(new AlphaAffector(time - kVanishSeconds, time, alpha, 0.0f));
}

} // namespace battle::view
