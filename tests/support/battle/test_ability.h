// An ability for battle tests: it triggers on every shot, rides on the
// bullet and adds an action the test chooses; it counts its shots and hits.
// The battle thread; the unit that carries it owns it.
#pragma once

#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Api/Actions/Action.h"
#include "sources/Features/Battle/Api/Bullet/Bullet.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <functional>

namespace battle_test {

class TestAbility : public battle::api::Ability {
public:
    // Makes the action a shot carries; null adds none.
    using MakeAction = std::function<battle::api::Action*(battle::api::BattleUnit& owner)>;

    TestAbility(battle::api::BattleUnit& owner, int32_t type, MakeAction makeAction = {})
        : Ability(owner.getBattlefield(), type), mOwner(owner), mMakeAction(std::move(makeAction)) {}

    bool canTrigger() override { return true; }
    void onShot(battle::api::Bullet& bullet) override {
        ++shots;
        bullet.addAbility(this);
        if (mMakeAction)
            if (battle::api::Action* action = mMakeAction(mOwner))
                bullet.addAction(action);
    }
    void onBulletHit(battle::api::Bullet&, battle::api::BattleUnit&) override { ++hits; }

    int shots = 0;
    int hits = 0;

private:
    battle::api::BattleUnit& mOwner;
    MakeAction mMakeAction;
};

} // namespace battle_test
