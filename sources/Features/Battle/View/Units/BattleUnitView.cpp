// Index: sectors; construction and destruction; events and their delays;
// move, stop, direction, stun; animations, holds and sounds; update.
// Attacks are in BattleUnitView_attack.cpp, deaths, flashes and highlights in
// BattleUnitView_death.cpp.
#include "sources/Features/Battle/View/Units/BattleUnitView.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/graphics/2d/AnimSprite.h"
#include "TolmarEngine/native/graphics/2d/sprite_tools.h"
#include "TolmarEngine/native/math/math_common.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Features/Battle/View/Units/SquadView.h"
#include "sources/Features/Battle/View/battle_view_params.h"
#include "sources/Tools/Affectors/VisibleAffector.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace battle::view {

namespace {

using Name = gameAPI::Unit::Name;

// Where a figure waits before its first move: off the field on its side, so
// that move turns it towards the field.
constexpr float kOffField = 10000.0f;
// Event 3: percent position, moving and started flags, step time.
constexpr unsigned kMoveX = 16;
constexpr unsigned kMoveY = 20;
constexpr unsigned kMoveMoving = 24;
constexpr unsigned kMoveStarted = 25;
constexpr unsigned kMoveStep = 28;
// Event 12: the angle and the crew's angle.
constexpr unsigned kAngle = 16;
constexpr unsigned kCrewAngle = 20;
// Event 15: the stun flag.
constexpr unsigned kStunFlag = 16;
constexpr float kMinShift = 0.001f;
// The sprite's feet sit this far below the description's offset.
constexpr float kFootOffset = 25.0f;
constexpr int kBoundEffectsLayer = 6;
// Exhaust smoke puffs for the whole battle while shown.
constexpr float kBoundEffectsTime = 999999.0f;
constexpr float kWanderReached = 1.0f;
// The dead lie under everything standing.
constexpr int kDeadLayer = 13;

bool isAttack(UnitAnimType type) {
    return type >= UnitAnimType::Attack1 && type <= UnitAnimType::Attack7;
}

bool neverDelayed(int type) {
    return type == BattleEvent::UnitStart || type == BattleEvent::UnitAbilityTriggered ||
           type == BattleEvent::UnitForcedShot || type == BattleEvent::UnitFlags;
}

} // namespace

AimSector aimSectorOf(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    const float half = d < 180.0f ? d : 360.0f - d;
    const int step = std::min(int(half / 180.0f * 7.0f), 6);
    AimSector aim{};
    aim.mirrored = d > 180.0f;
    aim.sector = aim.mirrored ? 14 - step : step + 1;
    aim.anim = UnitAnimType(aim.mirrored ? 15 - aim.sector : aim.sector);
    return aim;
}

BattleUnitView::BattleUnitView(SquadView* squad, Name name, Team team, glm::vec2 basePosition, bool crew,
                               int index)
    : mIndex(index), mBasePosition(basePosition), mName(name), mCrew(crew),
      mWorldPosition(team == Team::Left ? -kOffField : kOffField, 0.0f), mMirrored(team == Team::Left),
      mSquad(squad) {
    if (!isContainer())
        _buildSprite();
}

void BattleUnitView::_buildSprite() {
    const bool fastInfantry = params::getGameplayType() == params::kVYX &&
                              gameAPI::Unit::getTypeByName(mName) == gameAPI::Unit::Type::Infantry;
    const float speed = fastInfantry ? params::getModeSetting("vyx.bonus.infantry_anim_speed", 1.0f) : 1.0f;
    mDescription = UnitDescription::get(mName, speed);
    mAnim = UnitAnimType::Idle;
    const int storage = mDescription->getFrameStorage(UnitAnimType::Idle);
    const unsigned flags = SPRITE_FLAG_ANIM_LOOP | (mMirrored ? SPRITE_FLAG_FLIP_X : 0u);
    AnimSprite* sprite =
        storage < 0
            ? nullptr
            : tools::createAnimSprite(storage, params::getLayer(mWorldPosition, 0), mWorldPosition, flags,
                                      tools::SPRITE_ALIGN_HCENTER | tools::SPRITE_ALIGN_VCENTER, true);
    if (sprite)
        mGameSprite = GameSprite::create(sprite, GameSprite::FLAG_OWNS_SPRITE | GameSprite::FLAG_ANIMATED,
                                         nullptr, Effect::kViewQueue);
    if (!TOLMAR_SOFT_ASSERT_MSG(mGameSprite, "%s", getDebugName().data()))
        return;
    mSprite = sprite;
    // Lives as long as the view.
    mGameSprite->addAffector(
        new war_base::view::VisibleAffector(true, std::numeric_limits<float>::infinity()));
    mIdleHold = true;
    _applyHolds();
    for (UnitEffectSlot slot : {UnitEffectSlot::ExhaustSmoke, UnitEffectSlot::SecondExhaustSmoke}) {
        const std::shared_ptr<Effect> effect =
            _launch(slot, mWorldPosition, params::getLayer(mWorldPosition, kBoundEffectsLayer),
                    params::getScale(), kBoundEffectsTime);
        if (effect) {
            effect->setHidden(true);
            mBoundEffects.push_back(effect);
        }
    }
}

BattleUnitView::~BattleUnitView() {
    _dropPending();
    GameSprite::destroy(mHighlight);
    affector_targets::untrack(mSpriteHandle);
    GameSprite::destroy(mGameSprite);
    Sprite::destroy(mWreck);
    for (const std::shared_ptr<Effect>& effect : mBoundEffects)
        if (effect->isStarted())
            effect->stop();
    mChildren.clear();
    tolmar_fmod::stopAndRelease(mMoveSound);
    tolmar_fmod::stopAndRelease(mFireLoopSound);
}

std::shared_ptr<Effect> BattleUnitView::_launch(UnitEffectSlot slot, glm::vec2 at, int layer, float scale,
                                                float time) const {
    const UnitRegistrator::EffectInfo* info = mDescription ? mDescription->findEffect(slot) : nullptr;
    if (!info)
        return nullptr;
    Effect::DynamicParams placement(at, layer);
    placement.scale = scale;
    placement.time = time;
    placement.flipped = mMirrored;
    return Effect::createAndStart(info, placement);
}

size_t BattleUnitView::getPendingShots() const {
    return size_t(
        std::count_if(mShotTimers.begin(), mShotTimers.end(),
                      [](const std::shared_ptr<Timer::Owner>& owner) { return owner->isActive(); }));
}

void BattleUnitView::_dropPending() {
    mShotTimers.clear();
}

void BattleUnitView::onBattleEvent(const BattleEvent& event) {
    if (!mChildren.empty()) {
        if (event.type == BattleEvent::UnitMove)
            _onMove(event);
        for (const std::unique_ptr<BattleUnitView>& child : mChildren)
            child->onBattleEvent(event);
        return;
    }
    float wait = 0.0f;
    if (neverDelayed(event.type)) {
        wait = 0.0f;
    } else if (!mDelayed.empty()) {
        wait = event.type == BattleEvent::UnitMove ? std::max(event.get<float>(kMoveStep), 0.0f) : 0.0f;
    } else if (event.type == BattleEvent::UnitFire || event.type == BattleEvent::UnitRotate) {
        wait = params::getActionMaxDelay() * math::randomFloat(0.0f, 1.0f);
    }
    const bool waits = wait > 0.0f || (!mDelayed.empty() && !neverDelayed(event.type));
    if (waits)
        mDelayed.push_back({std::isfinite(wait) ? wait : 0.0f, event});
    else
        _handle(event);
}

void BattleUnitView::_handle(const BattleEvent& event) {
    switch (event.type) {
    case BattleEvent::UnitMove:
        _onMove(event);
        break;
    case BattleEvent::UnitAim:
        _onStop();
        break;
    case BattleEvent::UnitFire:
        _onAttack(event);
        break;
    case BattleEvent::UnitRotate:
        _onChangeAngle(event);
        break;
    case BattleEvent::UnitStart:
        _onFlash(event);
        break;
    case BattleEvent::UnitUpdate:
        if (const bool stunned = event.get<uint8_t>(kStunFlag) != 0; stunned != mStunHold) {
            mStunHold = stunned;
            _applyHolds();
        }
        break;
    case BattleEvent::UnitFlags:
        _onHighlight(event);
        break;
    default:
        break;
    }
}

void BattleUnitView::update(float step) {
    if (mWandering) {
        const glm::vec2 amplitude = params::getMovingAmplitude();
        if (glm::distance(mWanderOffset, mWanderTarget) <= kWanderReached)
            mWanderTarget = {math::randomFloat(-amplitude.x, amplitude.x),
                             math::randomFloat(-amplitude.y, amplitude.y)};
        const glm::vec2 way = mWanderTarget - mWanderOffset;
        const float length = glm::length(way);
        const float reach = std::min(mWanderSpeed, params::getMovingSpeed()) * step;
        mWanderOffset =
            length <= reach || length <= 0.0f ? mWanderTarget : mWanderOffset + way * (reach / length);
        mWandering = false;
    }
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->update(step);
    if (mDelayed.empty())
        return;
    float carry = step;
    for (DelayedEvent& waiting : mDelayed) {
        const float used = std::min(std::max(waiting.wait, 0.0f), carry);
        waiting.wait -= carry;
        carry -= used;
        if (carry <= 0.0f)
            break;
    }
    while (!mDelayed.empty() && mDelayed.front().wait <= 0.0f) {
        const BattleEvent event = mDelayed.front().event;
        mDelayed.erase(mDelayed.begin());
        _handle(event);
    }
}

void BattleUnitView::addChild(std::unique_ptr<BattleUnitView> child) {
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

void BattleUnitView::shuffleChildren(std::mt19937& generator) {
    std::shuffle(mChildren.begin(), mChildren.end(), generator);
}

template <class F> void BattleUnitView::_forChildren(int index, F&& call) {
    if (index == -1) {
        for (const std::unique_ptr<BattleUnitView>& child : mChildren)
            call(*child);
    } else if (index >= 0 && size_t(index) < mChildren.size()) {
        call(*mChildren[size_t(index)]);
    }
}

void BattleUnitView::onDead(int index, bool firstFlag, bool secondFlag) {
    _dropPending();
    mDelayed.clear();
    _forChildren(index, [&](BattleUnitView& child) { child.onDead(-1, firstFlag, secondFlag); });
    if (index == -1 && !isContainer())
        _die(firstFlag, secondFlag);
}

void BattleUnitView::vanish(int index) {
    _dropPending();
    mDelayed.clear();
    _forChildren(index, [](BattleUnitView& child) { child.vanish(-1); });
    if (index == -1 && !isContainer())
        _vanish();
}

void BattleUnitView::_vanish() {
    if (mDead || !mSprite)
        return;
    mDead = true;
    _hideBoundEffects(true);
    _setAnim(UnitAnimType::Dead, true);
    mSprite->setAlpha(0.0f);
}

void BattleUnitView::setPaused(bool paused) {
    mBattlePause = paused;
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->setPaused(paused);
    _applyHolds();
}

void BattleUnitView::pauseSounds() {
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->pauseSounds();
    if (mFinished)
        return;
    mFinished = true;
    _applyHolds();
}

void BattleUnitView::setCameraFollow(bool follow) {
    mCameraFollow = follow;
    if (mSprite)
        mSprite->setFlag(SPRITE_FLAG_CAMERA, follow);
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->setCameraFollow(follow);
}

void BattleUnitView::setAlpha(float alpha) {
    mAlpha = alpha;
    if (mSprite)
        mSprite->setAlpha(alpha);
    for (const std::unique_ptr<BattleUnitView>& child : mChildren)
        child->setAlpha(alpha);
}

String BattleUnitView::getDebugName() const {
    String name;
    name.format("%s, unit index : %d", mSquad->getDebugName().data(), mIndex);
    return name;
}

float BattleUnitView::_figureScale(float viewY) const {
    return params::getUnitRoadScale(mName, false, viewY);
}

glm::vec2 BattleUnitView::_drawPosition() const {
    const glm::vec2 offset = UnitDescription::getPreviewOffset(mName);
    const glm::vec2 own(mMirrored ? -offset.x : offset.x, offset.y + kFootOffset);
    return mWorldPosition + _figureScale(mWorldPosition.y) * (mBasePosition + own + mWanderOffset);
}

void BattleUnitView::_onMove(const BattleEvent& event) {
    const glm::vec2 percent(event.get<float>(kMoveX), event.get<float>(kMoveY));
    if (!std::isfinite(percent.x) || !std::isfinite(percent.y))
        return;
    mWeaponHold = false;
    mStopHold = false;
    _applyHolds();
    _dropPending();
    glm::vec2 position = params::toView(percent);
    for (const BattleUnitView* up = mParent; up; up = up->mParent)
        position += up->mBasePosition * _figureScale(position.y);
    const glm::vec2 previous = mWorldPosition;
    mWorldPosition = position;
    if (mMoveSound)
        tolmar_fmod::setPosition3D(mMoveSound, mWorldPosition);
    if (mDead || !mSprite)
        return;
    if (std::fabs(position.y - previous.y) >= kMinShift || mSprite->getScale().x <= 0.0f)
        mSprite->setScale(glm::vec2(_figureScale(position.y)));
    if (event.get<uint8_t>(kMoveMoving) && std::fabs(position.x - previous.x) >= kMinShift) {
        if (event.get<uint8_t>(kMoveStarted)) {
            mIdleHold = false;
            mWandering = true;
            const float step = event.get<float>(kMoveStep);
            mWanderSpeed = step > 0.0f ? std::fabs(position.x - previous.x) / step : 0.0f;
            _applyHolds();
        }
        _setAnim(UnitAnimType::Move, false);
        const bool mirrored = position.x > previous.x;
        if (mirrored != mMirrored) {
            mMirrored = mirrored;
            _applyAnim();
        }
    }
    const glm::vec2 draw = _drawPosition();
    mSprite->setPosition(draw - mSprite->getSize() * 0.5f);
    mSprite->setLayer(params::getLayer(draw, 0));
    for (const std::shared_ptr<Effect>& effect : mBoundEffects)
        effect->setPosition(draw);
}

void BattleUnitView::_onStop() {
    _dropPending();
    if (mDead || !mSprite || mStopHold)
        return;
    mStopHold = true;
    _applyHolds();
}

void BattleUnitView::_onChangeAngle(const BattleEvent& event) {
    if (mDead || !mSprite)
        return;
    const float angle = event.get<float>(mCrew ? kCrewAngle : kAngle);
    if (!std::isfinite(angle))
        return;
    const AimSector aim = aimSectorOf(angle);
    if (aim.mirrored != mMirrored) {
        mMirrored = aim.mirrored;
        _applyAnim();
    }
    _setAnim(aim.anim, false);
}

void BattleUnitView::_hideBoundEffects(bool hidden) {
    for (const std::shared_ptr<Effect>& effect : mBoundEffects)
        effect->setHidden(hidden);
}

void BattleUnitView::_setAnim(UnitAnimType type, bool quiet) {
    _hideBoundEffects(type != UnitAnimType::Move);
    if (type == mAnim)
        return;
    const UnitAnimType previous = mAnim;
    mAnim = type;
    _applyAnim();
    if (quiet || !mDescription)
        return;
    const UnitRegistrator::Sounds& sounds = mDescription->sounds;
    if (!isAttack(type))
        tolmar_fmod::stop(mFireLoopSound, true);
    if (mName == Name::FlamethrowerSquad && !isAttack(previous) && isAttack(type))
        tolmar_fmod::playEvent("Battle_Infantry_Fire_Flamethrower_Start", true, &mWorldPosition);
    if (type != UnitAnimType::Dead) {
        if (!mMoveSound && !sounds.moveEvent.empty()) {
            mMoveSound = tolmar_fmod::playEventOwner(sounds.moveEvent.data(), true, &mWorldPosition);
            _updateMoveParameter();
        }
    } else if (!sounds.destroyedSound.empty()) {
        tolmar_fmod::playEvent(sounds.destroyedSound.data(), true, &mWorldPosition);
    }
    _updateMoveParameter();
}

void BattleUnitView::_applyAnim() {
    if (!TOLMAR_SOFT_ASSERT(mSprite != nullptr))
        return;
    mSprite->setFlag(SPRITE_FLAG_FLIP_X, mMirrored);
    if (!mDescription->hasAnim(mAnim))
        return;
    mDescription->setupSprite(mAnim, mSprite);
    if (isAttack(mAnim))
        mSprite->setFrame(std::max(mSprite->getNumFrames() - 1, 0));
    const bool looped = mDescription->isLooped(mAnim);
    mSprite->setFlag(SPRITE_FLAG_ANIM_LOOP, looped);
    mSprite->setFlag(SPRITE_FLAG_ANIM_STOP_AT_END, !looped);
    if (mAnim == UnitAnimType::Dead)
        mSprite->setLayer(kDeadLayer);
}

void BattleUnitView::_applyHolds() {
    if (mGameSprite) {
        if (mStunHold || mBattlePause || mIdleHold || mStopHold || mWeaponHold)
            mGameSprite->pause();
        else
            mGameSprite->resume();
    }
    _updateMoveParameter();
    tolmar_fmod::setPaused(mFireLoopSound, mStunHold || mBattlePause || mFinished);
    tolmar_fmod::setPaused(mMoveSound, mBattlePause || mFinished);
}

void BattleUnitView::_updateMoveParameter() {
    if (!mMoveSound || mAnim == UnitAnimType::Dead || !mDescription ||
        mDescription->sounds.moveParameter.empty())
        return;
    const bool moving = mAnim == UnitAnimType::Move && !mIdleHold && !mStunHold;
    tolmar_fmod::setParameter(mMoveSound, mDescription->sounds.moveParameter.data(), moving ? 1.0f : 0.0f);
}

} // namespace battle::view
