// The formation slots of the ZUL grid battle: the units chosen for the
// battle (the player's kinds that summons draw from, the enemy's units that
// waves draw from), held as the squads' records; not the grid cells. The
// battlefield's thread; the battlefield owns the keeper, the context's
// squads own the records.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/RecordSlots.h"

namespace battle::api {

class ZULBattlefield;

class ZULBattleUnitSlots : public RecordSlots {
public:
    explicit ZULBattleUnitSlots(ZULBattlefield* battlefield);

    // The player's "num_units_for_battle" slots at x 0, the enemy's seven at
    // the road length, y = (j mod 3) x 50; all empty.
    void reset() override;
    // The team's slots hold as many units as the battle takes, or as many as
    // the team's squad has kinds.
    bool isComplete(Team team) override;
    // A barricade is refused silently; null empties the slot quietly; a unit
    // of the team's squad goes in and the listeners are told.
    void setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) override;
    bool removeUnit(Team team, const gameAPI::Unit& unit) override;
    unsigned getPower(Team team) override;
    // The slots hold no battle units to take off.
    void removeAllUnits(Team) override {}
    bool hasEmptySlot(Team team) override;

    // The team's slots that hold a unit.
    unsigned countFilled(Team team) const;

private:
    ZULBattlefield* mZUL;
};

} // namespace battle::api
