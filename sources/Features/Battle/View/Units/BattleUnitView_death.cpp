// A figure's death (explosion, death animation or fade, debris, wreck and
// its fires), and the two looks other units give it: the flash and the
// highlight.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/game/shaker.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/SSI/SSISpriteColorMatrix.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/Api/VYX/vyx_battle_params.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Effects/EffectGlow/EffectGlow.h"
#include "sources/Features/Battle/View/Effects/EffectSimple/EffectSimple.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/SpriteAffectors.h"
#include "sources/Tools/Affectors/sprite_geometry.h"

#include <algorithm>

namespace battle::view {

namespace {

using Slot = UnitEffectSlot;

constexpr int kExplosionLayer = 8;
constexpr int kGroundLayer = 11;
constexpr float kForever = 999999.0f;
constexpr uint32_t kWreckTint = 0xFFABABABu;
// Event 14: the other unit's uid, then the additive flag; event 18: show and green.
constexpr unsigned kFlashAdditive = 20;
constexpr unsigned kHighlightShow = 16;
constexpr unsigned kHighlightGreen = 17;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr float kFlashFade = 1.0f;
// Out of 0..100: how often a death shakes the screen.
constexpr int kShakeChance = 40;

bool isOfType(gameAPI::Unit::Name name, gameAPI::Unit::Type type) {
    return gameAPI::Unit::getTypeByName(name) == type;
}

// The ZUL field's fixed death: a ground explosion under a yellow glow.
const EffectDescription& zulExplosion() {
    static const EffectDescription description{
        Effect::Type::ExplosionGround, UniParam<128u>(EffectSimple::Params{1.9f, false, {}, false, 1.0f})};
    return description;
}
const EffectDescription& zulGlow() {
    static const EffectDescription description{
        Effect::Type::Glow,
        UniParam<128u>(EffectGlow::Params{{305.0f, 305.0f}, 0xFFFFBB00u, 0.0f, 0.6f, 0.0f, 0.5f, false, {}})};
    return description;
}

// A still copy of the sprite's current frame on the layer, mirrored, scaled
// and centred like it; null when it cannot be made.
AnimSprite* copyFrame(const AnimSprite& sprite, int storage, int frame, int layer, unsigned flags) {
    AnimSprite* copy = tools::createAnimSprite(
        storage, layer, glm::vec2(0.0f),
        flags | (sprite.hasFlag(SPRITE_FLAG_FLIP_X) ? SPRITE_FLAG_FLIP_X : 0u), 0, true);
    if (!copy)
        return nullptr;
    copy->setFrame(std::clamp(frame, 0, std::max(copy->getNumFrames() - 1, 0)));
    copy->setScale(sprite.getScale());
    sprite_geometry::centreAt(*copy, sprite_geometry::centreOf(sprite));
    return copy;
}

} // namespace

void BattleUnitView::_die(bool firstFlag, bool secondFlag) {
    if (mDead || !mSprite)
        return;
    _hideBoundEffects(true);
    const bool infantry = isOfType(mName, gameAPI::Unit::Type::Infantry);
    if (mChildren.empty() && !mCrew && (!infantry || firstFlag))
        _explode();
    const UnitAnimType lastAnim = mAnim;
    mDead = true;
    _setAnim(UnitAnimType::Dead, false);

    const int mode = params::getGameplayType();
    if (mDescription->hasAnim(UnitAnimType::Dead)) {
        mStunHold = mIdleHold = mWeaponHold = false;
        _applyHolds();
        if (mode == params::kVYX || mode == params::kZUL) {
            const float wipe = mode == params::kVYX
                                   ? params::getModeSetting("vyx.location.corpse_wipe_delay", 7.0f)
                                   : params::getModeSetting("base_defense.dead_units_hide_time", 7.0f);
            mGameSprite->addAffector(new AlphaAffector(std::max(wipe - 0.5f, 0.0f), wipe, 1.0f, 0.0f));
        }
        return;
    }

    const bool artillery = isOfType(mName, gameAPI::Unit::Type::Artillery);
    const bool wreck = mode == params::kKRU && (artillery || !secondFlag);
    if (!wreck)
        mSprite->setAlpha(0.0f);
    if (mode == params::kZUL)
        return;

    const float unitScale = params::getUnitScale(mName);
    const glm::vec2 draw = _drawPosition();
    const glm::vec2 debris =
        draw + glm::vec2(math::randomFloat(-20.0f, 20.0f), math::randomFloat(30.0f, 50.0f)) * unitScale;
    const float craterTime = mode == params::kVYX ? vyx_getCraterWipeDelay() : 0.0f;
    for (Slot slot : {Slot::DeathDecal, Slot::SecondDeathDecal})
        _launch(slot, debris, kGroundLayer, params::getScale(), craterTime);

    if (wreck) {
        _leaveWreck(lastAnim);
    } else if (mDescription->findEffect(Slot::DeathDecal)) {
        _launch(Slot::WreckFire, debris, kGroundLayer, params::getScale(), 0.0f);
        _launch(Slot::WreckGlow, debris, kGroundLayer, params::getScale(), 0.0f);
        _launch(Slot::WreckSmoke, debris, params::getLayer(mWorldPosition, 6), params::getScale(), kForever);
    }
}

void BattleUnitView::_explode() {
    const glm::vec2 draw = _drawPosition();
    const int layer = params::getLayer(draw, kExplosionLayer);
    const int mode = params::getGameplayType();
    if (mode == params::kZUL) {
        for (const EffectDescription* description : {&zulExplosion(), &zulGlow()})
            Effect::createAndStart(description, Effect::DynamicParams(draw, layer));
        return;
    }
    float scale = params::getScale();
    if (mode == params::kVYX)
        scale *= params::getModeSetting("vyx.explosions_scale", 0.7f);
    for (Slot slot : {Slot::DeathWave, Slot::DeathExplosion, Slot::DeathFlash, Slot::DeathSecondExplosion})
        _launch(slot, draw, layer, scale, 0.0f);
    if (math::randomInt(0, 100) <= kShakeChance)
        shaker::start(0.8f, 0.03f, 2.5f, 0.3f);
}

void BattleUnitView::_leaveWreck(UnitAnimType lastAnim) {
    mSprite->setColor(kWreckTint);
    const glm::vec2 draw = _drawPosition();
    const int layer = params::getLayer(draw, 1);
    const int storage = mDescription->hasAnim(lastAnim) ? mDescription->getFrameStorage(lastAnim) : -1;
    AnimSprite* mask = storage < 0 ? nullptr : copyFrame(*mSprite, storage, 0, layer, SPRITE_FLAG_IS_MASK);
    if (mask) {
        mWreck = tools::createSprite("dead_texture", layer, glm::vec2(0.0f), 0, 0, true);
        if (mWreck) {
            mWreck->setSize(mask->getSize());
            mWreck->setScale(mask->getScale());
            sprite_geometry::centreAt(*mWreck, sprite_geometry::centreOf(*mask));
            mWreck->setMask(std::shared_ptr<Sprite>(mask, [](Sprite* sprite) { Sprite::destroy(sprite); }));
        } else {
            Sprite::destroy(mask);
        }
    }
    const float unitScale = params::getUnitScale(mName);
    const bool tank = isOfType(mName, gameAPI::Unit::Type::Tank);
    const glm::vec2 offset =
        tank ? glm::vec2(math::randomFloat(5.0f, 20.0f), math::randomFloat(-10.0f, 10.0f))
             : glm::vec2(math::randomFloat(-5.0f, 5.0f), math::randomFloat(-10.0f, 10.0f));
    const float factor = tank ? 1.1f : 0.8f;
    _burn(draw + offset * unitScale, factor);
    if (!tank || !math::randomBool())
        return;
    const glm::vec2 second =
        draw + glm::vec2(math::randomFloat(-20.0f, -5.0f), math::randomFloat(-10.0f, 10.0f));
    _burn(second, factor);
    tolmar_fmod::stopAndRelease(mMoveSound);
    mMoveSound = tolmar_fmod::playEventOwner("Amb_Fire_Tank", true, &second);
}

void BattleUnitView::_burn(glm::vec2 at, float factor) {
    const float scale = params::getScale() * factor;
    _launch(Slot::WreckFire, at, params::getLayer(at, 3), scale, 0.0f);
    _launch(Slot::WreckGlow, at, params::getLayer(at, 4), scale, 0.0f);
    _launch(Slot::WreckSmoke, at, params::getLayer(at, 6), scale, kForever);
}

void BattleUnitView::_onFlash(const BattleEvent& event) {
    if (!mSprite)
        return;
    mIdleHold = true;
    _applyHolds();
    AnimSprite* copy =
        copyFrame(*mSprite, mSprite->getAnim(), mSprite->getFrame(), mSprite->getLayer() + 1, 0);
    if (!copy)
        return;
    if (event.get<uint8_t>(kFlashAdditive))
        copy->setBlendMode(1);
    else if (SSISpriteColorMatrix* matrix = SSISpriteColorMatrix::attachTo(copy))
        matrix->setHSB(0.0f, -1.0f, 1.0f);
    // Not kept: it ends with its fade.
    if (GameSprite* flash =
            GameSprite::create(copy, GameSprite::FLAG_OWNS_SPRITE, nullptr, Effect::kViewQueue))
        flash->addAffector(new AlphaAffector(0.0f, kFlashFade, 1.0f, 0.0f));
}

void BattleUnitView::_onHighlight(const BattleEvent& event) {
    if (!event.get<uint8_t>(kHighlightShow)) {
        GameSprite::destroy(mHighlight);
        return;
    }
    if (mHighlight || !mSprite)
        return;
    AnimSprite* copy =
        copyFrame(*mSprite, mSprite->getAnim(), mSprite->getFrame(), params::getLayer(_drawPosition(), 1), 0);
    if (!copy)
        return;
    copy->setColor(event.get<uint8_t>(kHighlightGreen) ? kGreen : kRed);
    copy->setBlendMode(1);
    mHighlight = GameSprite::create(copy, GameSprite::FLAG_OWNS_SPRITE, nullptr, Effect::kViewQueue);
    if (!mHighlight)
        return;
    if (mSpriteHandle == affector_targets::TargetHandle())
        mSpriteHandle = affector_targets::track(mSprite);
    mHighlight->addAffector(new OrderGlowAffector(mSpriteHandle));
}

} // namespace battle::view
