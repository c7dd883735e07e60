// A headquarters of the trench assault: a unit without a body standing in a
// lane. The real one of a team stands in lane 1 and takes damage; a proxy in
// lanes 0 and 2 passes what it is dealt on to the real one and stays whole.
// The battlefield's thread; the battlefield owns it.
#pragma once

#include "sources/Features/Battle/Api/Units/LaneHQ.h"

namespace battle::api {

class QORBattleUnitHQ : public LaneHQ {
public:
    QORBattleUnitHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                    bool proxy);
    // No lane of its own: a headquarters stands in all of them.
    int getLine() const override { return -1; }

protected:
    bool _checkRealHQ() const override;
};

} // namespace battle::api
