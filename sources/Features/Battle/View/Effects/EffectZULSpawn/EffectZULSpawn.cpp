#include "sources/Features/Battle/View/Effects/EffectZULSpawn/EffectZULSpawn.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Anims/AnimDescription.h"
#include "sources/Features/Battle/View/Effects/Internal/effect_anchors.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/VisibleAffector.h"
#include "sources/Tools/Affectors/sprite_geometry.h"

namespace battle::view {

namespace {

constexpr float kShadowHeight = 30.0f;
constexpr float kParticlesHeight = 180.0f;
// The slot glow draws above the battlefield's ground.
constexpr int kGlowLayer = 11;

std::shared_ptr<Effect> makeZULSpawn(const UniParam<128u>& record, Effect::Type) {
    return std::make_shared<EffectZULSpawn>(record.getValue<EffectZULSpawn::Params>());
}

const EffectClassRegistrator gZULSpawn(Effect::Type::ZULSpawn,
                                       {&uniParamTypeId<EffectZULSpawn::Params>, &makeZULSpawn});

} // namespace

void effect_anchors::zulSpawn() {}

EffectZULSpawn::EffectZULSpawn(const Params& params)
    : SpriteListEffect(Type::ZULSpawn, false), mParams(params) {}

void EffectZULSpawn::onAction() {
    const DynamicParams& common = getDynamicParams();
    const float k = mParams.slotScale * common.scale;
    const glm::vec2 slot = common.position;
    if (Sprite* glow = tools::createSprite("zul_battle_slot_glow", common.layer, {0.0f, 0.0f}, 0, 0, true)) {
        glow->setScale({1.4f * k, 1.4f * k});
        sprite_geometry::centreAt(*glow, slot);
        glow->setBlendMode(1);
        glow->setLayer(kGlowLayer);
        mGlow = GameSprite::create(glow, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue);
        if (mGlow) {
            mGlow->addAffector(new AlphaAffector(0.0f, 0.25f, 0.0f, 1.0f));
            mGlow->addAffector(new AlphaAffector(0.5f, 0.55f, 1.0f, 0.0f));
            mSprites.add(mGlow);
        }
    }

    const unsigned shadow = randomVariant(_holdAnim(0));
    if (shadow == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid zul spawn shadow anim!");
        return;
    }
    mShadow = makeGameSprite(
        shadow, common.layer, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue, [&](AnimSprite& sprite) {
            sprite.setScale({k, k});
            sprite_geometry::centreAt(sprite, slot - glm::vec2(0.0f, kShadowHeight * mParams.slotScale));
            // The ghosts face the side their units come from.
            sprite.setFlag(SPRITE_FLAG_FLIP_X, !common.flipped);
            sprite.setFPS(10.0f);
            sprite.setFrame(math::randomInt(0, sprite.getNumFrames() - 1));
            sprite.setFlag(SPRITE_FLAG_ANIM_LOOP, true);
            sprite.setAlpha(0.4f);
            sprite.setVisible(false);
        });
    if (mShadow) {
        mShadow->addAffector(new war_base::view::VisibleAffector(true, 0.1f));
        mShadow->addAffector(new AnimUpdateAffector(0.1f, 0.5f));
        mSprites.add(mShadow);
    }

    const unsigned particles = randomVariant(_holdAnim(1));
    if (particles == AnimDescription::kNoAnim) {
        TOLMAR_SOFT_ASSERT(!"Invalid zul spawn particles anim!");
        return;
    }
    float pass = 0.0f;
    mParticles = makeGameSprite(
        particles, common.layer, GameSprite::FLAG_OWNS_SPRITE, this, kViewQueue, [&](AnimSprite& sprite) {
            sprite.setScale({3.6f * k, 3.6f * k});
            sprite_geometry::centreAt(sprite, slot - glm::vec2(0.0f, kParticlesHeight * mParams.slotScale));
            sprite.setFlag(SPRITE_FLAG_ANIM_STOP_AT_END, true);
            sprite.setBlendMode(1);
            sprite.setVisible(false);
            // A fresh sprite runs at the default rate: the particles at twice it.
            const float fps = 2.0f * AnimSprite::kDefaultFPS;
            sprite.setFPS(fps);
            pass = float(sprite.getNumFrames()) / fps;
        });
    if (mParticles) {
        mParticles->addAffector(new war_base::view::VisibleAffector(true, 0.3f));
        mParticles->addAffector(new AnimUpdateAffector(0.3f, 0.3f + pass));
        mSprites.add(mParticles);
    }
}

void EffectZULSpawn::onUpdate(float) {
    const glm::vec2 slot = getDynamicParams().position;
    if (mGlow)
        mGlow->setPosition(slot);
    if (mShadow)
        mShadow->setPosition(slot - glm::vec2(0.0f, kShadowHeight * mParams.slotScale));
    if (mParticles)
        mParticles->setPosition(slot - glm::vec2(0.0f, kParticlesHeight * mParams.slotScale));
}

void EffectZULSpawn::onFinished(GameSprite* gameSprite) {
    for (GameSprite** picture : {&mGlow, &mShadow, &mParticles})
        if (*picture == gameSprite)
            *picture = nullptr;
    SpriteListEffect::onFinished(gameSprite);
}

} // namespace battle::view
