#include "sources/Features/Battle/Api/QOR/Units/QORBattleUnitHQ.h"

#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

QORBattleUnitHQ::QORBattleUnitHQ(Battlefield* battlefield, Team team,
                                 const gameAPI::EquippedUnitWithState& record, bool proxy)
    : BattleUnit(battlefield, team, record, Bodiless{}), mProxy(proxy) {}

bool QORBattleUnitHQ::update(float) {
    return true;
}

void QORBattleUnitHQ::addAura(const Aura*, ModifierType, float) {}

void QORBattleUnitHQ::addAura(ModifierType, float) {}

void QORBattleUnitHQ::receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                                    bool ignoreArmor, float damage) {
    for (QORBattleUnitHQ* current = this; current && current->getHealth() > 0;) {
        if (!current->mProxy) {
            current->BattleUnit::receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
            return;
        }
        current = current->_realOne();
    }
}

QORBattleUnitHQ* QORBattleUnitHQ::_realOne() const {
    if (!BATTLE_FAIL_TO(mRealHQ != nullptr))
        return nullptr;
    return mRealHQ;
}

} // namespace battle::api
