// The ability most types share: when it triggers it makes its type's
// actions and either hands them to the shot (they act where the bullet
// hits) or starts them on its own unit at once. The battle thread; the
// owner unit owns it.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"

namespace battle::api {

// An order's coefficients on damage, durations, buffs and heals.
struct AbilityCoefs {
    float dmg = 1;
    float time = 1;
    float buff = 1;
    float heal = 1;
};

class SimpleAbility : public BaseAbility {
public:
    enum class Mode : int { OnShot, Self, NotInitialised };
    static constexpr unsigned kMaxActions = 64;
    using Actions = SimpleArray<Action*, kMaxActions>;

    using BaseAbility::BaseAbility;

    // False for a unit type that neither rides on shots nor acts on itself.
    bool init() override;
    bool applyToMainShot(Bullet& bullet) override;
    // An order on the chosen targets: its actions start at once (after the
    // show when it does not pause the battle); `affectedPositions` gets the
    // targets' places.
    void applyOrder(const Targets& targets, const AbilityCoefs& coefs, bool pausesForShow,
                    Positions& affectedPositions);

    Mode getMode() const { return mMode; }

protected:
    // The actions one use of the type makes, each with this ability as its
    // source; a 65th is dropped after a report.
    void _makeActions(Actions& actions);
    // An order's actions with their delay after `delay`; `actionTime` gets
    // how long they act.
    void _makeOrderActions(Actions& actions, const AbilityCoefs& coefs, float delay, float& actionTime);
    // One action of this ability for the owner's current team.
    Action* _action(Action::Type type, Action::AreaType area = Action::AreaType::SingleTarget) const;
    // The owner's current damage per main shot.
    float _casterDamage() const;

private:
    Mode mMode = Mode::NotInitialised;
    bool mIgnoreDodge = false;
};

} // namespace battle::api
