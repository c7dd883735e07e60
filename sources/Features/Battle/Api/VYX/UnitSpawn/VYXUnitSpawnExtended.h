// The unit spawn the VYX battlefield creates: every formation unit is listed
// in the spawn panel's order, and an army's units are sent only once that
// army is unlocked in the battle. The battlefield's thread; the battlefield
// owns it; the spawn list points at the formation's units.
#pragma once

#include "sources/Features/Battle/Api/VYX/UnitSpawn/VYXUnitSpawn.h"

namespace battle::api {

class VYXUnitSpawnExtended : public VYXUnitSpawn {
public:
    explicit VYXUnitSpawnExtended(VYXBattlefield* battlefield) : VYXUnitSpawn(battlefield) {}

    // Then the spawn list: infantry, artillery, tanks, each cheapest first.
    void init(BattleUnitSlotsBase* slots) override;
    bool isArmyUnlockingInBattle() const override { return true; }
    // Its army unlocked, the energy for a tap, below the units limit.
    bool canSpawnUnit(const gameAPI::Unit* unit) const override;
    std::vector<const gameAPI::Unit*> getUnitsForSpawn() const { return mSpawnList; }

private:
    std::vector<const gameAPI::Unit*> mSpawnList;
};

} // namespace battle::api
