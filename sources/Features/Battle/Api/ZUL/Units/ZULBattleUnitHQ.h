// The player's headquarters in the ZUL grid battle: one real headquarters
// in the middle line and a proxy in every other line, so enemies of any line
// hit the one shared health. The battlefield's thread; the battlefield owns it.
#pragma once

#include "sources/Features/Battle/Api/Units/LaneHQ.h"

namespace battle::api {

class ZULBattleUnitHQ : public LaneHQ {
public:
    ZULBattleUnitHQ(Battlefield* battlefield, Team team, const gameAPI::EquippedUnitWithState& record,
                    bool proxy);

protected:
    bool _checkRealHQ() const override;
};

} // namespace battle::api
