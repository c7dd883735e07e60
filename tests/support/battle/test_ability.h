// An ability for battle tests: it triggers on every shot, rides on the
// bullet and adds an action the test chooses; it counts its shots, hits and
// misses and notes whose health changes it heard of.
// The battle thread; the unit that carries it owns it.
#pragma once

#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <functional>
#include <vector>

namespace battle_test {

// An ability of a type and nothing else, for the modifiers and actions
// that name their source.
class TypedAbility : public battle::api::Ability {
public:
    explicit TypedAbility(int32_t type) : Ability(nullptr) { setup(gameAPI::AbilityType(type), 1, {}, {}); }
};

class TestAbility : public battle::api::Ability {
public:
    // Makes the action a shot carries; null adds none.
    using MakeAction = std::function<battle::api::Action*(battle::api::BattleUnit& owner)>;

    TestAbility(battle::api::BattleUnit& owner, int32_t type, MakeAction makeAction = {})
        : Ability(&owner), mOwner(owner), mMakeAction(std::move(makeAction)) {
        setup(gameAPI::AbilityType(type), 1, {}, {});
    }

    bool canTrigger() override { return true; }
    void onShot(battle::api::Bullet& bullet) override {
        ++shots;
        bullet.addAbility(this);
        if (mMakeAction)
            if (battle::api::Action* action = mMakeAction(mOwner))
                bullet.addAction(action);
    }
    void onBulletHit(battle::api::Bullet&, bool missed) override { ++(missed ? misses : hits); }
    void onUnitChanged(const battle::api::BattleUnit& unit) override { changedUids.push_back(unit.getUID()); }

    int shots = 0;
    int hits = 0;
    int misses = 0;
    std::vector<int> changedUids;

private:
    battle::api::BattleUnit& mOwner;
    MakeAction mMakeAction;
};

} // namespace battle_test
