#include "sources/Features/Battle/View/Effects/EffectDecals/EffectDecals.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_sprites.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

#include <algorithm>
#include <cmath>

namespace battle::view {

namespace {

constexpr float kMinTime = 0.001f;
constexpr float kLongestFade = 0.5f;

template <class Class> std::shared_ptr<Effect> makeDecals(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<Class>(record.getValue<EffectDecalsBase::Params>());
}

const EffectClassRegistrator gKinds[] = {
    {Effect::Type::Decals, {&uniParamTypeId<EffectDecalsBase::Params>, &makeDecals<EffectDecals>}},
    {Effect::Type::DecalsQOR, {&uniParamTypeId<EffectDecalsBase::Params>, &makeDecals<EffectDecalsQOR>}},
};

} // namespace

void effect_anchors::decals() {}

EffectDecalsBase::EffectDecalsBase(Type type, const Params& params) : Effect(type), mParams(params) {}

EffectDecalsBase::~EffectDecalsBase() {
    if (mGameSprite)
        mGameSprite->setListener(nullptr);
}

void EffectDecalsBase::onAction() {
    mAnim = _getAnim(0);
    const unsigned variant = mAnim ? mAnim->getRandomAnim() : AnimDescription::kNoAnim;
    if (variant == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim!");
        return;
    }
    const DynamicParams& common = getDynamicParams();
    AnimSprite* sprite = createCentredSprite(variant, common.layer, {0.0f, 0.0f});
    if (!sprite)
        return;
    sprite->setScale(glm::vec2(mParams.scale * common.scale));
    sprite->setPosition(common.position - sprite->getSize() * 0.5f);
    mGameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE, this, _getQueue());
    if (!mGameSprite)
        return;
    const float length = std::fabs(common.time) < kMinTime ? mParams.defaultTime : common.time;
    mGameSprite->addAffector(new AlphaAffector(length - std::min(length, kLongestFade), length, 1.0f, 0.0f));
    _applyPauseLayer(mGameSprite, 0.0f);
}

bool EffectDecalsBase::isFinished() {
    return mStopped || !mGameSprite;
}

void EffectDecalsBase::onFinished(GameSprite* gameSprite) {
    if (gameSprite == mGameSprite)
        mGameSprite = nullptr;
}

EffectDecals::EffectDecals(const Params& params) : EffectDecalsBase(Type::Decals, params) {}

EffectDecalsQOR::EffectDecalsQOR(const Params& params) : EffectDecalsBase(Type::DecalsQOR, params) {}

} // namespace battle::view
