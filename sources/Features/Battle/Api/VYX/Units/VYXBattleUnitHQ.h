// A headquarters of the VYX lane battle: the team's real one, or a proxy on
// another road, so each side's headquarters can be hit from all roads. The
// battlefield's thread; the battlefield owns both kinds.
#pragma once

#include "sources/Features/Battle/Api/Units/LaneHQ.h"

namespace battle::api {

class VYXBattleUnitHQ : public LaneHQ {
public:
    VYXBattleUnitHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                    bool proxy);

protected:
    bool _checkRealHQ() const override;
};

} // namespace battle::api
