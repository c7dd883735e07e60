#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnitHQ.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace battle::api {

ZULBattleUnitHQ::ZULBattleUnitHQ(Battlefield* battlefield, Team team,
                                 const gameAPI::EquippedUnitWithState& record, bool proxy)
    : BattleUnit(battlefield, team, record), mProxy(proxy) {
    // Made for the battle, not one of the squad's units.
    mNotCounted = true;
}

bool ZULBattleUnitHQ::update(float) {
    return true;
}

void ZULBattleUnitHQ::addAura(const Aura*, ModifierType, float) {}

void ZULBattleUnitHQ::addAura(ModifierType, float) {}

void ZULBattleUnitHQ::receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                                    bool ignoreArmor, float damage) {
    if (!(getHealth() > 0))
        return;
    if (!mProxy) {
        BattleUnit::receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
        return;
    }
    // Damage a proxy cannot pass on is lost.
    if (BATTLE_FAIL_TO(mRealHQ != nullptr))
        mRealHQ->receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
}

} // namespace battle::api
