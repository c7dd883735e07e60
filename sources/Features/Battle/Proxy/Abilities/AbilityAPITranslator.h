// An ability of a live battle: turns each report of the ability into a
// battle event (types 24 to 43) for its view and the battle log. Main thread
// only; its creator owns it and makes it the ability's listener; the
// ability and the view are not owned.
#pragma once

#include "sources/Features/Battle/Api/Abilities/Ability.h"
#include "sources/Features/Battle/Proxy/Abilities/AbilityTranslator.h"

namespace battle::proxy {

class AbilityAPITranslator : public AbilityTranslator, public api::Ability::Listener {
public:
    // Takes the ability's uid, so shot events and replays name the same one.
    explicit AbilityAPITranslator(api::Ability& ability);
    ~AbilityAPITranslator() override;

    gameAPI::AbilityType getAbilityType() const override { return mAbility.getType(); }
    api::Ability& getAbility() const { return mAbility; }
    // The creation event (type 24).
    void announce();

    void onApplyAbilityRicochet(api::Bullet* first, api::Bullet* second) override;
    void onStartAbility(api::BattleUnit* caster, float duration) override;
    void onLastOrder(api::BattleUnit* unit, int bombs, float firstDelay, float lastDelay,
                     float radius) override;
    void onDogRun(EventPoint from, EventPoint to, float speed) override;
    void onMedicalHelp(api::BattleUnit* healed) override;
    void onBarricade(api::BattleUnit* barricade) override;
    void onStartAbilityDebug(api::BattleUnit* caster) override;
    void onBulletHit(api::Bullet* bullet, bool missed) override;
    void onBombsDropped(api::Bullet* bullet) override;
    void onBattleRage(api::BattleUnit* caster, float bonus, float previous) override;
    void onAssist(api::BattleUnit* caster, api::BattleUnit* target) override;
    void onStartOrder(bool leftTeam, float actionTime, float showDelay) override;
    void onStartOrderSeveralTargets(const api::Ability::Targets& targets, bool leftTeam, float actionTime,
                                    float showDelay) override;
    void onStartOrderSingleTarget(api::BattleUnit* target, bool leftTeam, float actionTime,
                                  float showDelay) override;
    void onVyxBarricade(EventPoint position) override;
    void onStartOrderMinesDeployment(const api::Ability::Mines& mines, int team, float showDelay) override;
    void onMineExplosion(int mineUid) override;
    // From here on the translator leaves the ability alone.
    void onAbilityDeleted() override { mAbilityGone = true; }

private:
    BattleEvent _event(BattleEvent::Type type) const;
    void _emit(const BattleEvent& event);
    // The delays of the bullet's actions of this ability's type: their count
    // and the largest (-1 without any).
    void _delays(const api::Bullet& bullet, int& count, float& largest) const;

    api::Ability& mAbility;
    bool mAbilityGone = false;
};

// The shot record of a bullet, without ability uids.
ShotRecord shotRecord(const api::Bullet& bullet);

} // namespace battle::proxy
