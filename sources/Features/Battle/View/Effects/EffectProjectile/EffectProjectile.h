// The projectiles: a sprite flown from the effect's position to a point or a
// squad over the effect's time, straight or on an arc, with a trail of smoke
// puffs from shared named templates; one class per kind, the flame with a
// glow of its own. Made by the effect factory; main thread only; the effect
// owns its flying sprite and game sprite and destroys them with itself.
#pragma once

#include "TolmarEngine/native/game/GameSprite/GameSprite.h"
#include "TolmarEngine/native/tools/TolmarString.h"
#include "sources/Features/Battle/View/Effects/Effect.h"
#include "sources/Tools/Affectors/affector_targets.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class AnimSprite;
class Sprite;

namespace battle::view {

class EffectProjectile : public Effect, public GameSprite::Listener {
public:
    // Flight kinds; every other value flies straight with an unstretched sprite.
    static constexpr int kTracer = 2;
    static constexpr int kLowArc = 3;
    static constexpr int kHighArc = 4;

    struct Params {
        bool noTrail = false;
        uint8_t blendMode = 0; // of the flying sprite; 1 additive
        bool mirrorY = false;
        float alpha0 = 1.0f; // at launch
        float alpha1 = 1.0f; // in flight
        float alpha2 = 1.0f; // on arrival
        int kind = 0;
        glm::vec3 trailColor{1.0f}; // red, green, blue of the puffs
        bool big = false;
        float scale = 1.0f; // of the flying sprite
    };

    EffectProjectile(Type type, const Params& params);
    ~EffectProjectile() override;

    void onFinished(GameSprite* gameSprite) override;
    // The sprites of every projectile in flight, in launch order.
    static std::vector<const Sprite*> getFlyingSprites();
    // The flying sprite's game sprite; null before the start and after the flight.
    GameSprite* getFlyingGameSprite() const { return mFlyingGameSprite; }
    // The name of the trail template a flight at `angle` degrees forms.
    String getTrailTemplateName(float angle) const;

protected:
    void onAction() override;
    bool isFinished() override;
    // Sets the trail behind the flight to `goal` at `angle` degrees.
    virtual void createTrail(const glm::vec2& goal, float angle);
    virtual void onCreated(GameSprite*) {}
    virtual void onFlightEnded(GameSprite*) {}

    const Params& getParams() const { return mParams; }
    AnimSprite* getFlyingSprite() const { return mFlyingSprite; }

private:
    bool _isStretched() const;
    void _destroyFlight();

    Params mParams;
    AnimSprite* mFlyingSprite = nullptr;
    GameSprite* mFlyingGameSprite = nullptr;
    std::shared_ptr<AnimDescription> mFlyingAnim;
    std::shared_ptr<AnimDescription> mTrailAnim;
};

// The kinds that add nothing but their kind, and through it their pictures.
template <Effect::Type kKind> class EffectProjectileKind : public EffectProjectile {
public:
    explicit EffectProjectileKind(const Params& params) : EffectProjectile(kKind, params) {}
};

using EffectRocketProjectile = EffectProjectileKind<Effect::Type::RocketProjectile>;
using EffectZarinProjectile = EffectProjectileKind<Effect::Type::ZarinProjectile>;
using EffectBigBulletProjectile = EffectProjectileKind<Effect::Type::BigBulletProjectile>;
using EffectSmallBulletProjectile = EffectProjectileKind<Effect::Type::SmallBulletProjectile>;
using EffectMedicProjectile = EffectProjectileKind<Effect::Type::MedicProjectile>;
using EffectBomberProjectile = EffectProjectileKind<Effect::Type::BomberProjectile>;
using EffectBomberBombProjectile = EffectProjectileKind<Effect::Type::BomberBombProjectile>;
using EffectMortarRoundProjectile = EffectProjectileKind<Effect::Type::MortarRoundProjectile>;
using EffectMineProjectile = EffectProjectileKind<Effect::Type::MineProjectile>;

// A growing, turning flame with a glow under it instead of a trail.
class EffectFlameProjectile : public EffectProjectile {
public:
    explicit EffectFlameProjectile(const Params& params);
    ~EffectFlameProjectile() override;

    void onFinished(GameSprite* gameSprite) override;
    GameSprite* getGlow() const { return mGlow; }

protected:
    void createTrail(const glm::vec2& goal, float angle) override;
    void onCreated(GameSprite* flight) override;
    void onFlightEnded(GameSprite* flight) override;

private:
    void _destroyGlow();

    GameSprite* mGlow = nullptr;
    affector_targets::TargetHandle mFlameHandle;
    std::shared_ptr<AnimDescription> mGlowAnim;
};

} // namespace battle::view
