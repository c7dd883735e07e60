#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnitHQ.h"

namespace battle::api {

VYXBattleUnitHQ::VYXBattleUnitHQ(Battlefield* battlefield, Team team,
                                 const gameAPI::EquippedUnitWithState& record, bool proxy)
    : BattleUnit(battlefield, team, record), mProxy(proxy) {}

bool VYXBattleUnitHQ::update(float) {
    return true;
}

void VYXBattleUnitHQ::addAura(const Aura*, ModifierType, float) {}

void VYXBattleUnitHQ::addAura(ModifierType, float) {}

void VYXBattleUnitHQ::receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                                    bool ignoreArmor, float damage) {
    if (isDead())
        return;
    if (!mProxy) {
        BattleUnit::receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
        return;
    }
    if (TOLMAR_SOFT_ASSERT(mRealHQ != nullptr))
        mRealHQ->receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
}

} // namespace battle::api
