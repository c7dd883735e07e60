#include "sources/Features/Battle/View/Effects/EffectBurningFlag/EffectBurningFlag.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/tools/anim/TimeRange.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"

namespace battle::view {

namespace {

// The battle-excellence modifiers, each with its nation's flag at key index
// modifier - 28.
constexpr int32_t kFirstFlagModifier = 29;
constexpr int32_t kLastFlagModifier = 32;
constexpr float kBurningDelay = 0.5f;

std::shared_ptr<Effect> makeBurningFlag(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectBurningFlag>(record.getValue<EffectBurningFlag::Params>());
}

const EffectClassRegistrator gBurningFlag(Effect::Type::BurningFlag,
                                          {&uniParamTypeId<EffectBurningFlag::Params>, &makeBurningFlag});

} // namespace

void effect_anchors::burningFlag() {}

EffectBurningFlag::EffectBurningFlag(const Params& params)
    : SpriteListEffect(Type::BurningFlag, false), mParams(params) {}

void EffectBurningFlag::onAction() {
    const DynamicParams& common = getDynamicParams();
    const std::shared_ptr<AnimDescription> burning = _holdAnim(0);
    const int32_t modifier = mParams.modifierType;
    const std::shared_ptr<AnimDescription> flagAnim =
        modifier >= kFirstFlagModifier && modifier <= kLastFlagModifier
            ? _holdAnim(unsigned(modifier - kFirstFlagModifier + 1))
            : nullptr;
    const unsigned burningStorage = randomVariant(burning);
    if (burningStorage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim burning!");
        return;
    }
    const unsigned flagStorage = randomVariant(flagAnim);
    if (flagStorage == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid anim flag!");
        return;
    }
    const int queue = _getQueue();
    if (GameSprite* flag = makeGameSprite(flagStorage, common.layer, GameSprite::FLAG_OWNS_SPRITE, this,
                                          queue, [](AnimSprite&) {})) {
        // Rises from 60 to 90 above the squad, then stays where it is while it fades.
        followSquad(
            flag, common.target,
            {{0.0f, -90.0f}, 0.0f, kBurningDelay, {0.0f, 30.0f}, 0.0f, kBurningDelay, TimeRange::QuadIn});
        flag->addAffector(new ScaleAffector(0.0f, kBurningDelay, 0.5f, 0.6f));
        flag->addAffector(new AlphaAffector(0.7f, 1.1f, 1.0f, 0.0f));
        mSprites.add(flag);
    }
    mBurningTimer = Timer::create([this, burningStorage, queue] { _burn(burningStorage, queue); }, false, "",
                                  queue, kBurningDelay);
}

void EffectBurningFlag::_burn(unsigned storage, int queue) {
    const DynamicParams& common = getDynamicParams();
    float pass = 0.0f;
    GameSprite* burning =
        makeGameSprite(storage, common.layer, GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ANIMATED, this,
                       queue, [&pass](AnimSprite& sprite) {
                           sprite.setBlendMode(1);
                           sprite.setFlag(SPRITE_FLAG_ANIM_STOP_AT_END | SPRITE_FLAG_ANIM_LOOP, true);
                           pass = float(sprite.getNumFrames()) / AnimSprite::kDefaultFPS;
                       });
    if (!burning)
        return;
    followSquad(burning, common.target, {{0.0f, -105.0f}, 0.0f, pass});
    mSprites.add(burning);
}

} // namespace battle::view
