// A unit of the trench assault: the core's unit that takes whatever target
// comes first, in the lane it stands in. The battlefield's thread; the
// battlefield owns it.
#pragma once

#include "sources/Features/Battle/Api/Units/BattleUnit.h"

namespace battle::api {

class QORBattleUnit : public BattleUnit {
public:
    // `summoned`: made by an ability, so left out of kill quests.
    QORBattleUnit(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                  bool summoned);

    // The lane of its y.
    int getLine() const override;
};

} // namespace battle::api
