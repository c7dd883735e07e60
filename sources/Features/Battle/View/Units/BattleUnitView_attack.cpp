// A figure's attack: the weapon it uses, the target squad, the muzzle and
// aim points, the shot visuals now and on the burst's timers, and the fire
// sound.
#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/BattlefieldView.h"
#include "sources/Features/Battle/View/Units/BattleUnitView.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Features/Battle/View/shot_effects.h"

#include <algorithm>
#include <cmath>

namespace battle::view {

namespace {

// Event 5: the bullet record, then the attack duration.
constexpr unsigned kShot = 16;
constexpr unsigned kDuration = 104;
constexpr int kLogicQueue = 18;
constexpr int kShotDepth = 1000;
constexpr ShotKind kVolley = 3;
constexpr ShotKind kFlame = 9;
// A volley's five shots: when each leaves and how its muzzle rises.
constexpr float kVolleyTimes[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
constexpr float kVolleyRise[] = {20.0f, 10.0f, 0.0f, -10.0f, -20.0f};
constexpr float kBurstWander = 20.0f;
// Keeps a duration that is a whole number of intervals from losing its last shot.
constexpr float kIntervalSlack = 1e-4f;

// Whether the shot strikes where it lands, as the style and target say.
bool hitFlag(ShotKind style, bool infantryTarget) {
    if ((style >= 4 && style <= 6) || style == 8)
        return infantryTarget || math::randomInt(1, 2) == 1;
    if (style == kFlame)
        return false;
    return infantryTarget;
}

float burstInterval(ShotKind style) {
    if (style == kFlame)
        return 0.03f;
    switch (params::getGameplayType()) {
    case params::kVYX:
        return 0.5f;
    case params::kZUL:
        return 0.25f;
    default:
        return 0.12f;
    }
}

glm::vec2 jitter(glm::vec2 range) {
    return {math::randomFloat(-0.5f, 0.5f) * range.x, math::randomFloat(-0.5f, 0.5f) * range.y};
}

} // namespace

void BattleUnitView::_onAttack(const BattleEvent& event) {
    if (mDead || !mSprite)
        return;
    mIdleHold = false;
    mStopHold = false;
    _dropPending();
    const ShotRecord shot = event.get<ShotRecord>(kShot);
    const bool secondary = shot.secondWeapon != 0;
    if (!secondary && mCrew) {
        mWeaponHold = true;
        _applyHolds();
        return;
    }
    const bool secondWeapon = secondary && !mCrew;
    ShotKind style = secondWeapon ? mDescription->secondShotKind : mDescription->shotKind;
    mWeaponHold = secondWeapon && style != kNoShot;
    _applyHolds();
    if (style == kNoShot || style == kUnregisteredShot)
        return;

    BattlefieldView* battlefield = getBattlefieldView();
    SquadView* targetSquadView = battlefield ? battlefield->findSquadView(shot.targetId) : nullptr;
    if (!TOLMAR_SOFT_ASSERT_MSG(targetSquadView, "%s", getDebugName().data()))
        return;

    if (params::getGameplayType() == params::kZUL && (style == 8 || style == kFlame))
        style = 4;
    const bool hit = hitFlag(style, gameAPI::Unit::getTypeByName(targetSquadView->getName()) ==
                                        gameAPI::Unit::Type::Infantry);
    int sector = 0;
    if (TOLMAR_SOFT_ASSERT_MSG(mAnim >= UnitAnimType::Attack1 && mAnim <= UnitAnimType::Attack7, "%s",
                               getDebugName().data()))
        sector = mMirrored ? 15 - int(mAnim) : int(mAnim);

    const glm::vec2 draw = _drawPosition();
    glm::vec2 muzzlePoint = mDescription->getShotPoint(mAnim, secondWeapon);
    if (mMirrored)
        muzzlePoint.x = -muzzlePoint.x;
    const glm::vec2 muzzle = draw + _figureScale(mWorldPosition.y) * muzzlePoint;
    const float s = params::getUnitScale(mName);
    const bool vyx = params::getGameplayType() == params::kVYX;
    const glm::vec2 spread = glm::vec2(vyx ? 30.0f : 180.0f, vyx ? 30.0f : 90.0f) * s;
    glm::vec2 aim = s * targetSquadView->getUnitOffset(mIndex);
    const int layer = params::getLayer(draw, kShotDepth);
    const SquadHandle target = targetSquadView->getHandle();

    if (style == kVolley) {
        for (size_t i = 0; i < std::size(kVolleyTimes); ++i) {
            aim += jitter(spread * s);
            const glm::vec2 from = muzzle + glm::vec2(0.0f, kVolleyRise[i]);
            Timer::addOwned(
                mShotTimers,
                Timer::create(
                    [=] { shot_effects::playImpact(style, shot, from, target, aim, layer, hit, sector); },
                    false, "volley_shot", kLogicQueue, kVolleyTimes[i]));
        }
    } else {
        aim += jitter(spread * s);
        shot_effects::playImpact(style, shot, muzzle, target, aim, layer, hit, sector);
        if (style == 5 || style == 6 || style == kFlame) {
            const float raw = event.get<float>(kDuration);
            const float duration = std::isfinite(raw) ? std::max(raw, 0.0f) : 0.0f;
            // Bounded as a float: a crafted duration must not overflow the conversion.
            const int count = int(std::min(std::floor(duration / burstInterval(style) + kIntervalSlack),
                                           float(kMaxBurstShots)));
            const float flight =
                std::isfinite(shot.flightDuration) ? std::max(shot.flightDuration, 0.0f) : 0.0f;
            for (int i = 1; i < count; ++i) {
                if (style != kFlame)
                    aim += glm::vec2(math::randomFloat(-kBurstWander, kBurstWander),
                                     math::randomFloat(-kBurstWander, kBurstWander)) *
                           s;
                SquadFollower follower(target);
                Timer::addOwned(mShotTimers,
                                Timer::create(
                                    [=]() mutable {
                                        shot_effects::playShotFlash(style, muzzle,
                                                                    follower.getPosition() + aim, layer,
                                                                    sector, flight, 0.0f);
                                    },
                                    false, "burst_shot", kLogicQueue, duration * float(i) / float(count)));
            }
        }
    }

    if (!secondWeapon && !mDescription->isLooped(mAnim))
        mSprite->setFrame(0);
    const UnitRegistrator::Sounds& sounds = mDescription->sounds;
    const String& sound = secondWeapon ? sounds.secondFireSound : sounds.fireSound;
    if (sound.empty())
        return;
    if (secondWeapon ? sounds.secondFireLooped : sounds.fireLooped) {
        if (!mFireLoopSound)
            mFireLoopSound = tolmar_fmod::playEventOwner(sound.data(), false, &mWorldPosition);
        tolmar_fmod::setPosition3D(mFireLoopSound, mWorldPosition);
        tolmar_fmod::play(mFireLoopSound);
    } else {
        tolmar_fmod::stop(mFireLoopSound, true);
        tolmar_fmod::playEvent(sound.data(), true, &mWorldPosition);
    }
}

} // namespace battle::view
