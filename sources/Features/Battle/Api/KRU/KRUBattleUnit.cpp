#include "sources/Features/Battle/Api/KRU/KRUBattleUnit.h"

namespace battle::api {

KRUBattleUnit::KRUBattleUnit(Battlefield* battlefield, Team team,
                             const gameAPI::EquippedUnitWithState& record, bool summoned)
    : BattleUnit(battlefield, team, record) {
    using Type = gameAPI::Unit::Type;
    const bool infantry = getType() == Type::Infantry;
    getTargetFinder().init(this, &getParamsLogic(), infantry ? Type::Infantry : Type::Tank, Type::Artillery,
                           infantry);
    mNotCounted = summoned;
}

} // namespace battle::api
