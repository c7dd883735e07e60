// The battle view's effects: the base of every effect class, the 67 effect
// kinds with their animation keys, the factory that makes an effect of a kind
// from its parameter record, and the two run lists that update started
// effects (queue 20, and 27 for effects made during an order's pause). Main
// thread only; effects live in shared pointers, held by the run lists while
// they run and by whoever else keeps them.
#pragma once

#include "TolmarEngine/native/tools/TolmarString.h"
#include "TolmarEngine/native/tools/simple_array.h"
#include "TolmarEngine/native/tools/uni_param.h"
#include "sources/Features/Battle/View/Units/SquadAnchor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class GameSprite;

namespace battle::view {

class AnimDescription;
struct EffectDescription;

class Effect {
public:
    enum class Type : uint32_t {
        None = 0,
        Glow,
        Decals,
        DecalsQOR,
        Smoke,
        MazzleBig,
        MazzleGun,
        MazzleMachinegun,
        BulletGroundHit,
        BulletMetalHit,
        PropagandaBack,
        PropagandaCenter,
        PropagandaFront,
        PropagandaGround,
        Heal,
        RocketProjectile,
        ZarinProjectile,
        BigBulletProjectile,
        SmallBulletProjectile,
        MedicProjectile,
        FlameProjectile,
        Fire,
        IdleFire,
        IdleLeaves,
        Repair,
        Stun,
        ExplosionGround,
        ExplosionFinal,
        ExplosionMedium,
        ExplosionMediumGround,
        ExplosionSmall,
        ExplosionSmallGround,
        ExplosionWave,
        GenericFire,
        Morale,
        Demoralization,
        Reload,
        PierceArmor,
        DamageWeapon,
        Zarin,
        InjuryCommander,
        DamageSight,
        Contusion,
        BarricadeDust,
        Assist,
        Disorientation,
        PhosphorousBomb,
        BomberProjectile,
        BomberBombProjectile,
        Frenzy,
        FrenzyBuff,
        BurningFlag,
        StunShell,
        FlashingWave,
        MortarRoundProjectile,
        Sharpshooting,
        Fortification,
        RadioInterferenceDmg,
        RadioInterferenceHit,
        RadioInterference,
        FlashingWaveRadioInterference,
        MineProjectile,
        Mine,
        MineDecal,
        MineCircle,
        Restoration,
        ZULMerge,
        ZULSpawn,
        Num,
    };

    // The update queues of the battle view: unit sprites, started effects and
    // the effects made during an order's pause.
    static constexpr int kViewQueue = 19;
    static constexpr int kEffectsQueue = 20;
    static constexpr int kPauseQueue = 27;
    // Added to an effect's layer while an order's pause lasts.
    static constexpr int kPauseLayerRaise = 10000;

    // What every kind shares, copied whole into the effect it makes.
    struct DynamicParams {
        // `scale` is the battle view scale; the rest as documented per field.
        DynamicParams(const glm::vec2& position, int layer);

        float delay = 0.0f;     // start delay, kept for the pause rules
        float delayLeft = 0.0f; // counted down to onAction
        glm::vec2 position{0.0f};
        int32_t layer = 0; // 10000 and more: raised by an order's pause
        float time = 999999.0f;
        float rotation = 0.0f; // degrees
        bool flipped = false;
        float scale = 1.0f;
        glm::vec2 targetPosition{0.0f};
        SquadHandle target; // the followed squad, if any
        glm::vec2 targetOffset{0.0f};
        float pauseTime = 0.0f; // seconds of the order's pause left at creation
    };

    // How a class joins the factory under a kind: the type id of the record
    // it takes and its maker (which passes the kind on where the class shares it).
    struct KindClass {
        unsigned (*recordTypeId)() = nullptr;
        std::shared_ptr<Effect> (*make)(const UniParam<128u>& record, Type type) = nullptr;
    };

    virtual ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // The effect of the description's kind with the creator's parameters, not
    // started; empty for a null description, a bad kind, a kind whose class
    // has not joined or a record of another type (reported).
    static std::shared_ptr<Effect> create(const EffectDescription* description, const DynamicParams& params);
    static std::shared_ptr<Effect> createAndStart(const EffectDescription* description,
                                                  const DynamicParams& params);
    // Starts the effect once: acts now when no delay is left, joins its run list.
    static void start(std::shared_ptr<Effect>& effect);
    // Asks a started effect to end; it leaves its list at the list's next update.
    void stop();

    // Registers both run-list updates on their queues; the battlefield view
    // calls it after making the queues.
    static void initEffects();
    // Unregisters them and drops every entry, last first.
    static void clearEffects();

    // The animation keys of a kind in index order; empty (reported) for no kind.
    static SimpleArray<String, 128> getAnimKeys(Type type);
    // Puts `kindClass` in the kind's row; answers the one it replaces.
    static KindClass joinKind(Type type, KindClass kindClass);

    Type getType() const { return mType; }
    const DynamicParams& getDynamicParams() const { return mDynamicParams; }
    // Moves a running effect's anchor point; classes that keep their sprites
    // placed on it follow on their next update.
    void setPosition(const glm::vec2& position) { mDynamicParams.position = position; }
    // The parameter record the effect was made from.
    const UniParam<128u>& getRecord() const { return mRecord; }
    bool isStarted() const { return mStarted; }
    bool isStopped() const { return mStopped; }
    // A hidden effect starts nothing new; what it made plays on.
    void setHidden(bool hidden) { mHidden = hidden; }
    bool isHidden() const { return mHidden; }

protected:
    // `type` must be below Type::Num (hard check).
    explicit Effect(Type type);

    // The real start: sprites, affectors and sounds; runs exactly once.
    virtual void onAction() = 0;
    // Every update of a started effect, also while its delay counts down.
    virtual void onUpdate(float) {}
    // True when the effect may leave its run list.
    virtual bool isFinished() = 0;

    // The description of the kind's key at `index`; empty (reported) past the list.
    std::shared_ptr<AnimDescription> _getAnim(unsigned animType) const;
    // A random variant of that description, -1 when there is none.
    unsigned _getRandomAnim(unsigned index) const;
    // 27 while the effect starts inside an order's pause, else 19.
    int _getQueue() const;
    bool _isStartedInPause() const;
    // Puts a sprite made on `_getQueue()` with the raw layer back on queue 19
    // and its normal layer when the pause ends while it still shows.
    void _applyPauseLayer(GameSprite* gameSprite, float animLength) const;

    bool mStopped = false;
    bool mHidden = false;

private:
    friend struct EffectRunLists;

    // One update; false when the effect leaves its list.
    bool _update(float dt);
    static std::shared_ptr<Effect> _createByType(Type type, const UniParam<128u>& record);

    Type mType;
    DynamicParams mDynamicParams;
    bool mStarted = false;
    UniParam<128u> mRecord;
};

// What a view or a unit description keeps to make one effect.
struct EffectDescription {
    Effect::Type type = Effect::Type::None;
    UniParam<128u> params;
};

// Joins a class to the factory at static initialisation.
struct EffectClassRegistrator {
    EffectClassRegistrator(Effect::Type type, Effect::KindClass kindClass) {
        Effect::joinKind(type, kindClass);
    }
};

namespace effects_testing {

// One live entry of a run list.
struct LiveEffect {
    const Effect* effect;
    Effect::Type type;
    const UniParam<128u>* record;
    Effect::DynamicParams placement;
};

// The entries of the normal (false) or the pause (true) run list, in update order.
std::vector<LiveEffect> runList(bool pauseList);
// Whether the list's update is registered on its queue.
bool isRegistered(bool pauseList);

} // namespace effects_testing

} // namespace battle::view
