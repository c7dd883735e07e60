#include "sources/Features/Battle/Api/QOR/Units/QORBattleUnitHQ.h"

#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

QORBattleUnitHQ::QORBattleUnitHQ(Battlefield* battlefield, Team team,
                                 const gameAPI::EquippedUnitWithState& record, bool proxy)
    : LaneHQ(battlefield, team, record, proxy, Bodiless{}) {}

bool QORBattleUnitHQ::_checkRealHQ() const {
    return BATTLE_FAIL_TO(mRealHQ != nullptr);
}

} // namespace battle::api
