// Turns the battle's unit events (hits given and taken, abilities used,
// deaths) into commander energy for the teams. The battlefield's thread;
// the orders manager owns it, it owns nothing.
#pragma once

#include "TolmarEngine/native/tools/simple_array.h"
#include "sources/CommonApi/Units/Unit.h"
#include "sources/Features/Battle/Api/BattleEvent.h"
#include "sources/Features/Battle/Api/BattleTypes.h"
#include "sources/Features/Battle/Api/Units/Masked.h"

namespace battle::api {

class Battlefield;

class CommanderOrdersEnergy : public battle::BattleEventListener {
public:
    // 0 ability use, 1 income hit, 2 kill, 3 outcome hit, 4 unit death.
    enum Kind : int { AbilityUse = 0, IncomeHit = 1, Kill = 2, OutcomeHit = 3, UnitDeath = 4 };

    class Listener {
    public:
        virtual void onEnergy(Team team, gameAPI::Unit::Name unitName, int kind, float amount) = 0;
        virtual ~Listener() = default;
    };

    // `battleKind` 1 (QOR) scales every amount by its mode's factor.
    CommanderOrdersEnergy(Battlefield* battlefield, int battleKind);

    battle::BattleEventTypes getHeardTypes() const override {
        return battle::eventTypeRange(battle::BattleEvent::UnitHitTarget, battle::BattleEvent::UnitDeath);
    }
    void onBattleEvent(const battle::BattleEvent& event) override;
    // A fifth is not added.
    void addListener(Listener* listener);
    void clearListeners() { mListeners.clear(); }

private:
    void _tell(Team team, gameAPI::Unit::Name name, int kind, float amount);

    Battlefield* mBattlefield;
    Masked<float> mAbilityUse = 0.0f;
    Masked<float> mIncomeHit = 0.0f;
    Masked<float> mKill = 0.0f;
    Masked<float> mOutcomeHit = 0.0f;
    Masked<float> mUnitDeath = 0.0f;
    SimpleArray<Listener*, 4> mListeners;
};

} // namespace battle::api
