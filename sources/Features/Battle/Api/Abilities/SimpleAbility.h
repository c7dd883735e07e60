// The ability most types share: when it triggers it makes its type's
// actions and either hands them to the shot (they act where the bullet
// hits) or starts them on its own unit at once. The battle thread; the
// owner unit owns it.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"

namespace battle::api {

class SimpleAbility : public BaseAbility {
public:
    enum class Mode : int { OnShot, Self, NotInitialised };
    static constexpr unsigned kMaxActions = 64;
    using Actions = SimpleArray<Action*, kMaxActions>;

    using BaseAbility::BaseAbility;

    // False for a unit type that neither rides on shots nor acts on itself.
    bool init() override;
    bool applyToMainShot(Bullet& bullet) override;

    Mode getMode() const { return mMode; }

protected:
    // The actions one use of the type makes, each with this ability as its
    // source; a 65th is dropped after a report.
    void _makeActions(Actions& actions);
    // One action of this ability for the owner's current team.
    Action* _action(Action::Type type, Action::AreaType area = Action::AreaType::SingleTarget) const;
    // The owner's current damage per main shot.
    float _casterDamage() const;

private:
    Mode mMode = Mode::NotInitialised;
    bool mIgnoreDodge = false;
};

} // namespace battle::api
