#include "sources/Features/Battle/Api/QOR/Units/QORBattleUnit.h"

#include "sources/Features/Battle/Api/QOR/qor_battle_params.h"

namespace battle::api {

QORBattleUnit::QORBattleUnit(Battlefield* battlefield, Team team,
                             const gameAPI::EquippedUnitWithState& record, bool summoned)
    : BattleUnit(battlefield, team, record) {
    using Type = gameAPI::Unit::Type;
    getTargetFinder().init(this, &getParamsLogic(), Type::Num, Type::Num, false);
    mNotCounted = summoned;
}

int QORBattleUnit::getLine() const {
    return qor_getLineByY(getY());
}

} // namespace battle::api
