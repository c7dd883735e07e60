#include "sources/Features/Battle/Api/VYX/Units/VYXBattleUnitHQ.h"

#include "TolmarEngine/native/core/prerequisites.h"

namespace battle::api {

VYXBattleUnitHQ::VYXBattleUnitHQ(Battlefield* battlefield, Team team,
                                 const gameAPI::EquippedUnitWithState& record, bool proxy)
    : LaneHQ(battlefield, team, record, proxy) {}

bool VYXBattleUnitHQ::_checkRealHQ() const {
    return TOLMAR_SOFT_ASSERT(mRealHQ != nullptr);
}

} // namespace battle::api
