// The player's unit spawn of the VYX lane battle: what the battlefield hands
// it as the battle starts, and the lane a unit sent down a road takes. This
// least form sends nothing and keeps every unit in its road's middle lane.
// The battlefield's thread; the battlefield owns it.
#pragma once

#include "sources/Features/Battle/Api/BattleTypes.h"

namespace battle::api {

class VYXBattlefield;
class VYXBattleUnitSlots;

class VYXUnitSpawn {
public:
    explicit VYXUnitSpawn(VYXBattlefield* /*battlefield*/) {}

    // The player's army is the team-0 slots.
    void init(VYXBattleUnitSlots* slots) { mSlots = slots; }
    VYXBattleUnitSlots* getSlots() const { return mSlots; }
    // The lane (0 .. 8) of a unit of the team sent down `road`.
    int chooseLane(Team team, int road) const;

private:
    VYXBattleUnitSlots* mSlots = nullptr;
};

} // namespace battle::api
