#include "sources/Features/Battle/Api/ZUL/Units/ZULBattleUnitHQ.h"

#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

ZULBattleUnitHQ::ZULBattleUnitHQ(Battlefield* battlefield, Team team,
                                 const gameAPI::EquippedUnitWithState& record, bool proxy)
    : LaneHQ(battlefield, team, record, proxy) {
    // Made for the battle, not one of the squad's units.
    mNotCounted = true;
}

bool ZULBattleUnitHQ::_checkRealHQ() const {
    return BATTLE_FAIL_TO(mRealHQ != nullptr);
}

} // namespace battle::api
