#include "sources/Features/Battle/View/Effects/EffectWaves/EffectWaves.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <array>
#include <cmath>

namespace battle::view {

namespace {

constexpr float kMinTime = 0.001f;
// Radio interference: the first flash's start, each flash's length and the
// steps between flash starts, repeated.
constexpr float kFlashLead = 0.8f;
constexpr std::array<float, 9> kFlashSteps = {0.2f, 0.2f, 0.4f, 0.3f, 0.3f, 0.4f, 0.2f, 0.2f, 1.0f};

template <class Class> std::shared_ptr<Effect> makeWave(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<Class>(record.getValue<typename Class::Params>());
}

template <class Class> EffectClassRegistrator joinWave(Effect::Type type) {
    return EffectClassRegistrator(type, {&uniParamTypeId<typename Class::Params>, &makeWave<Class>});
}

const EffectClassRegistrator gKinds[] = {
    joinWave<EffectExplosionWave>(Effect::Type::ExplosionWave),
    joinWave<EffectFlashingWave>(Effect::Type::FlashingWave),
    joinWave<EffectFlashingWaveRadioInterference>(Effect::Type::FlashingWaveRadioInterference),
};

} // namespace

void effect_anchors::waves() {}

EffectWaveBase::EffectWaveBase(Type type, bool destroySprites)
    : Effect(type), mDestroySprites(destroySprites) {}

EffectWaveBase::~EffectWaveBase() {
    mSprites.release(mDestroySprites);
}

unsigned EffectWaveBase::_takeVariant() {
    if (!mAnim) {
        const SimpleArray<String, 128> keys = getAnimKeys(Type::ExplosionWave);
        if (TOLMAR_SOFT_ASSERT(!keys.empty()))
            mAnim = AnimDescription::get(keys[0]);
    }
    const unsigned variant = mAnim ? mAnim->getRandomAnim() : AnimDescription::kNoAnim;
    if (variant == AnimDescription::kNoAnim)
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
    return variant;
}

glm::vec2 EffectWaveBase::_centre() const {
    const DynamicParams& common = getDynamicParams();
    return common.target.expired() ? common.position : SquadFollower(common.target).getPosition();
}

GameSprite* EffectWaveBase::_createWave(unsigned variant) {
    AnimSprite* sprite = createCentredSprite(variant, getDynamicParams().layer, {0.0f, 0.0f});
    if (!sprite)
        return nullptr;
    sprite->setBlendMode(1);
    sprite->setSize(sprite->getSize() * getDynamicParams().scale);
    sprite->setPosition(_centre() - sprite->getSize() * 0.5f);
    GameSprite* gameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, this, _getQueue());
    mSprites.add(gameSprite);
    return gameSprite;
}

bool EffectWaveBase::isFinished() {
    return mStopped || mSprites.empty();
}

void EffectWaveBase::onFinished(GameSprite* gameSprite) {
    mSprites.forget(gameSprite);
}

EffectExplosionWave::EffectExplosionWave(const Params& params)
    : EffectWaveBase(Type::ExplosionWave, false), mParams(params) {}

void EffectExplosionWave::onAction() {
    const unsigned variant = _takeVariant();
    if (variant == AnimDescription::kNoAnim)
        return;
    GameSprite* wave = _createWave(variant);
    if (!wave)
        return;
    const Params& p = mParams;
    const float fadeOutFrom = p.fadeIn + p.hold;
    wave->addAffector(new ScaleAffector(0.0f, p.scaleTime, p.scaleFrom, p.scaleTo));
    wave->addAffector(new AlphaAffector(0.0f, p.fadeIn, 0.0f, p.alpha));
    wave->addAffector(new AlphaAffector(fadeOutFrom, fadeOutFrom + p.fadeOut, p.alpha, 0.0f));
    _applyPauseLayer(wave, fadeOutFrom + p.fadeOut);
}

EffectFlashingWave::EffectFlashingWave(const Params& params)
    : EffectWaveBase(Type::FlashingWave, false), mParams(params) {}

void EffectFlashingWave::onAction() {
    constexpr float kFadeOut = 0.25f;
    const unsigned variant = _takeVariant();
    if (variant == AnimDescription::kNoAnim)
        return;
    GameSprite* wave = _createWave(variant);
    if (!wave)
        return;
    Sprite* sprite = wave->getSprite();
    sprite->setRed(1.0f);
    sprite->setGreen(0.0f);
    sprite->setBlue(0.0f);
    const float total = mParams.total;
    const float fadeOutFrom = total - kFadeOut;
    wave->addAffector(new ScaleAffector(0.0f, 1.0f, 1.0f, 3.0f));
    wave->addAffector(new ScaleAffector(fadeOutFrom, total, 3.0f, 0.5f));
    wave->addAffector(new AlphaAffector(0.0f, kFadeOut, 0.0f, 1.0f));
    // Three pulses between the first second and the fade-out; none when there is no time between.
    const float halfPeriod = (total - 1.25f) / 6.0f;
    if (halfPeriod > 0.0f)
        wave->addAffector(new PulseAffector(1.0f, fadeOutFrom, halfPeriod, 0.25f, 0.75f, 0.15f));
    wave->addAffector(new AlphaAffector(fadeOutFrom, total, 1.0f, 0.0f));
}

EffectFlashingWaveRadioInterference::EffectFlashingWaveRadioInterference(const Params&)
    : EffectWaveBase(Type::FlashingWaveRadioInterference, true) {}

void EffectFlashingWaveRadioInterference::onAction() {
    const unsigned variant = _takeVariant();
    if (variant == AnimDescription::kNoAnim)
        return;
    const DynamicParams& common = getDynamicParams();
    const float time = common.time;
    if (std::fabs(time) < kMinTime) {
        // clang-format off
        TOLMAR_SOFT_ASSERT(!"Fail to " "!F_EQUAL(getDynamicParams().time, .0f)"" !!!");
        // clang-format on
        return;
    }
    float sum = 0.0f;
    for (unsigned n = 0; sum < time - kFlashLead; ++n) {
        if (GameSprite* flash = _createWave(variant)) {
            const float from = sum + kFlashLead;
            flash->getSprite()->setAlpha(0.0f);
            flash->addAffector(new FollowSquadViewAffector(common.target, common.targetOffset, 0.0f, time));
            flash->addAffector(new AlphaAffector(from, from + 0.2f, 0.0f, 0.6f));
            flash->addAffector(new AlphaAffector(from + 0.2f, from + 1.0f, 0.6f, 0.0f));
            flash->addAffector(new ScaleAffector(from, from + 1.0f, 2.0f, 5.0f));
            _applyPauseLayer(flash, 0.0f);
        }
        sum += kFlashSteps[n % kFlashSteps.size()];
    }
}

} // namespace battle::view
