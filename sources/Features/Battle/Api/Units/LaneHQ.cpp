#include "sources/Features/Battle/Api/Units/LaneHQ.h"

namespace battle::api {

LaneHQ::LaneHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record, bool proxy)
    : BattleUnit(battlefield, team, record), mProxy(proxy) {}

LaneHQ::LaneHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record, bool proxy,
               Bodiless bodiless)
    : BattleUnit(battlefield, team, record, bodiless), mProxy(proxy) {}

bool LaneHQ::update(float) {
    return true;
}

void LaneHQ::addAura(const Aura*, ModifierType, float) {}

void LaneHQ::addAura(ModifierType, float) {}

void LaneHQ::receiveDamage(int kind, const ActionParams* source, bool crit, bool second, bool extra,
                           bool ignoreArmor, float damage) {
    if (!(getHealth() > 0))
        return;
    if (!mProxy)
        BattleUnit::receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
    else if (_checkRealHQ())
        mRealHQ->receiveDamage(kind, source, crit, second, extra, ignoreArmor, damage);
}

} // namespace battle::api
