#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"

#include "TolmarEngine/native/graphics/2d/Sprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/Effects/SquadViewAffectors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <limits>

namespace battle::view {

namespace {

// Owns the sprite; affectors are removed in order.
constexpr unsigned char kGameSpriteFlags = GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ORDERED_REMOVAL;

std::shared_ptr<Effect> makeGlow(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectGlow>(record.getValue<EffectGlow::Params>());
}

const EffectClassRegistrator gGlow(Effect::Type::Glow, {&uniParamTypeId<EffectGlow::Params>, &makeGlow});

} // namespace

void effect_anchors::glow() {}

EffectGlow::EffectGlow(const Params& params) : Effect(Type::Glow), mParams(params) {}

EffectGlow::~EffectGlow() {
    if (mGameSprite) {
        mGameSprite->setListener(nullptr);
        GameSprite::destroy(mGameSprite);
    }
}

void EffectGlow::onAction() {
    const DynamicParams& common = getDynamicParams();
    const int queue = _getQueue();
    Sprite* sprite = tools::createSprite("glow", common.layer, {0.0f, 0.0f}, 0, 0, true);
    if (!sprite)
        return;
    sprite->setSize(mParams.size * common.scale);
    const bool hasTarget = !common.target.expired();
    if (!hasTarget)
        sprite->setPosition(common.position + mParams.offset - sprite->getSize() * 0.5f);
    sprite->setColor(mParams.colour);
    sprite->setBlendMode(1);
    mGameSprite = GameSprite::create(sprite, kGameSpriteFlags, this, queue);
    if (!mGameSprite)
        return;

    const float fades = mParams.fadeInTime + mParams.fadeOutTime;
    float end = fades;
    if (mParams.pulsing) {
        end = common.time > 0.0f ? common.time : std::numeric_limits<float>::infinity();
        mGameSprite->addAffector(new PulseAffector(0.0f, end, fades,
                                                   (mParams.peakAlpha - mParams.startAlpha) * 0.5f,
                                                   (mParams.startAlpha + mParams.peakAlpha) * 0.5f, 0.0f));
    } else {
        mGameSprite->addAffector(
            new AlphaAffector(0.0f, mParams.fadeInTime, mParams.startAlpha, mParams.peakAlpha));
        mGameSprite->addAffector(
            new AlphaAffector(mParams.fadeInTime, fades, mParams.peakAlpha, mParams.startAlpha));
    }
    if (hasTarget)
        mGameSprite->addAffector(
            new FollowSquadViewAffector(common.target, common.targetOffset + mParams.offset, 0.0f, end));
    _applyPauseLayer(mGameSprite, 0.0f);
}

bool EffectGlow::isFinished() {
    return mStopped || !mGameSprite;
}

void EffectGlow::onFinished(GameSprite* gameSprite) {
    if (gameSprite == mGameSprite)
        mGameSprite = nullptr;
}

} // namespace battle::view
