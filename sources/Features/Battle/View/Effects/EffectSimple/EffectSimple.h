// The effects that show one animation once or in a loop: muzzle flashes, hits,
// explosions, fires, propaganda clouds, mines and the merge flash, one class
// per kind, made by the effect factory. Main thread only; the effect owns its
// game sprite (which owns the sprite) and its sound event.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "sources/Features/Battle/View/Effects/Effect.h"

#include <glm/vec2.hpp>

#include <memory>

namespace tolmar_fmod {
class EventHandle;
}

namespace battle::view {

class EffectSimple : public Effect, public GameSprite::Listener {
public:
    struct Params {
        float scale = 1.0f; // times the common scale, on both axes
        bool looped = false;
        glm::vec2 offset{0.0f}; // added to the anchor point
        bool additive = false;  // blend mode 1
        float alpha = 1.0f;     // at the start, and where the fade-out starts
    };

    EffectSimple(Type type, const Params& params);
    // Also makes the sound event at once, not started.
    EffectSimple(Type type, const Params& params, const char* soundEvent);
    ~EffectSimple() override;

    void onFinished(GameSprite* gameSprite) override;
    // The game sprite showing the animation; null before the action and after its end.
    GameSprite* getGameSprite() const { return mGameSprite; }

protected:
    void onAction() override;
    bool isFinished() override;
    // Called once at the end of onAction: the fade at the end of `time`.
    virtual void _addAffectors();

    const Params& getParams() const { return mParams; }
    // The absolute `time` when it is 0.001 or more, else 0.
    float _effectiveTime() const;

private:
    Params mParams;
    GameSprite* mGameSprite = nullptr;
    std::shared_ptr<AnimDescription> mAnim;
    std::unique_ptr<tolmar_fmod::EventHandle> mSound;
};

// The kinds that add nothing but their kind, and through it their animation.
template <Effect::Type kKind> class EffectSimpleKind : public EffectSimple {
public:
    explicit EffectSimpleKind(const Params& params) : EffectSimple(kKind, params) {}
};

using EffectMazzleBig = EffectSimpleKind<Effect::Type::MazzleBig>;
using EffectMazzleGun = EffectSimpleKind<Effect::Type::MazzleGun>;
using EffectMazzleMachinegun = EffectSimpleKind<Effect::Type::MazzleMachinegun>;
using EffectBulletGroundHit = EffectSimpleKind<Effect::Type::BulletGroundHit>;
using EffectBulletMetalHit = EffectSimpleKind<Effect::Type::BulletMetalHit>;
using EffectPropagandaBack = EffectSimpleKind<Effect::Type::PropagandaBack>;
using EffectPropagandaCenter = EffectSimpleKind<Effect::Type::PropagandaCenter>;
using EffectPropagandaFront = EffectSimpleKind<Effect::Type::PropagandaFront>;
using EffectPropagandaGround = EffectSimpleKind<Effect::Type::PropagandaGround>;
using EffectFire = EffectSimpleKind<Effect::Type::Fire>;
using EffectIdleLeaves = EffectSimpleKind<Effect::Type::IdleLeaves>;
using EffectRepair = EffectSimpleKind<Effect::Type::Repair>;
using EffectExplosionGround = EffectSimpleKind<Effect::Type::ExplosionGround>;
using EffectExplosionFinal = EffectSimpleKind<Effect::Type::ExplosionFinal>;
using EffectExplosionMedium = EffectSimpleKind<Effect::Type::ExplosionMedium>;
using EffectExplosionMediumGround = EffectSimpleKind<Effect::Type::ExplosionMediumGround>;
using EffectExplosionSmall = EffectSimpleKind<Effect::Type::ExplosionSmall>;
using EffectExplosionSmallGround = EffectSimpleKind<Effect::Type::ExplosionSmallGround>;
using EffectPhosphorousBomb = EffectSimpleKind<Effect::Type::PhosphorousBomb>;
using EffectFrenzy = EffectSimpleKind<Effect::Type::Frenzy>;
using EffectFrenzyBuff = EffectSimpleKind<Effect::Type::FrenzyBuff>;
using EffectStunShell = EffectSimpleKind<Effect::Type::StunShell>;
using EffectRadioInterferenceDmg = EffectSimpleKind<Effect::Type::RadioInterferenceDmg>;
using EffectRadioInterferenceHit = EffectSimpleKind<Effect::Type::RadioInterferenceHit>;
using EffectMine = EffectSimpleKind<Effect::Type::Mine>;
using EffectMineDecal = EffectSimpleKind<Effect::Type::MineDecal>;
using EffectZULMerge = EffectSimpleKind<Effect::Type::ZULMerge>;

// A fire on the ground with its crackle at the effect's position.
class EffectIdleFire : public EffectSimple {
public:
    explicit EffectIdleFire(const Params& params);
};

// Shrinks a little and fades out from 2 s on, whatever the `time`.
class EffectFortification : public EffectSimple {
public:
    explicit EffectFortification(const Params& params);

protected:
    void _addAffectors() override;
};

// Blinks at most twice a second, at most ten times over the `time`, and ends invisible.
class EffectRadioInterference : public EffectSimple {
public:
    explicit EffectRadioInterference(const Params& params);

protected:
    void _addAffectors() override;
};

// Grows in to full size, then vanishes at the end of its `time`.
class EffectMineCircle : public EffectSimple {
public:
    explicit EffectMineCircle(const Params& params);

protected:
    void _addAffectors() override;
};

} // namespace battle::view
