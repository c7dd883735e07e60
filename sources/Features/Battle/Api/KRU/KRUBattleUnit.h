// A unit of the squad battle: the core's unit with the mode's target
// preferences (infantry first for infantry, tanks first for the others, then
// artillery) and whether an ability made it. The battlefield's thread; the
// battlefield owns it.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {

class KRUBattleUnit : public BattleUnit {
public:
    // `summoned`: made by an ability, so left out of the finish record.
    KRUBattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                  bool summoned);

    bool isSummoned() const { return mNotCounted; }
};

} // namespace battle::api
