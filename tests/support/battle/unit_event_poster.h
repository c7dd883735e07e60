// What the commanders' energy reads of a unit, posted into its battle's log
// as the view side's translators do: hits given and taken, abilities used
// and deaths (events 19 to 22). Main thread of the test; the test owns the
// poster, which outlives the units it listens to.
#pragma once

#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle_test {

class UnitEventPoster : public battle::api::BattleUnit::Listener {
public:
    explicit UnitEventPoster(battle::api::BattleUnit& unit) : mUnit(unit) {}

    void onHitTarget(battle::Team team, gameAPI::Unit::Name name, gameAPI::Unit::Name target,
                     float fireRate) override {
        battle::BattleEvent event = head(battle::BattleEvent::UnitHitTarget, team, name);
        event.set<float>(24, fireRate);
        event.set<int32_t>(28, int32_t(target));
        post(event);
    }
    void onHit(battle::Team team, gameAPI::Unit::Name name) override {
        post(head(battle::BattleEvent::UnitHit, team, name));
    }
    void onAbilityUsed(battle::Team team, gameAPI::Unit::Name name) override {
        post(head(battle::BattleEvent::UnitAbilityUsed, team, name));
    }
    void onDeath(battle::Team team, gameAPI::Unit::Name name, int killerUid) override {
        battle::BattleEvent event = head(battle::BattleEvent::UnitDeath, team, name);
        event.set<int32_t>(24, killerUid);
        post(event);
    }

private:
    battle::BattleEvent head(int32_t type, battle::Team team, gameAPI::Unit::Name name) const {
        battle::BattleEvent event(type, mUnit.getUID(), 0, mUnit.getBattlefield()->getBattleTime());
        event.set<int32_t>(16, int32_t(team));
        event.set<int32_t>(20, int32_t(name));
        return event;
    }
    void post(const battle::BattleEvent& event) { mUnit.getBattlefield()->getBattleLog().onEvent(event); }

    battle::api::BattleUnit& mUnit;
};

} // namespace battle_test
