// The formation slots of the VYX lane battle: six per team, holding unit
// records only (battle units are spawned from them during the battle). The
// player's slots are the army the player may send; the enemy's are the
// formation its waves draw from. Changes are announced through the
// battlefield's listeners. The battlefield's thread; the battlefield owns
// the keeper, the keeper owns its slots, the squads own the records.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/RecordSlots.h"

namespace battle::api {

class VYXBattlefield;

class VYXBattleUnitSlots : public RecordSlots {
public:
    static constexpr int kSlotsPerTeam = 6;

    explicit VYXBattleUnitSlots(VYXBattlefield* battlefield);

    // Six empty slots, ids 1 to 6, per team.
    void reset() override;
    // Six units placed, or every kind of the team's squad (barricades aside)
    // placed already.
    bool isComplete(Team team) override;
    // Barricades are refused. The slot is emptied silently first; a unit is
    // then placed and announced.
    void setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) override;
    // Empties the unit's slot and announces it; false when it holds none.
    bool removeUnit(Team team, const gameAPI::Unit& unit) override;
    // The slot units' powers at their level and tier.
    unsigned getPower(Team team) override;
    // The slots keep their units when the battle clears them.
    void removeAllUnits(Team team) override;
    bool hasEmptySlot(Team team) override;

    // The unit card's marks: with `advantage` whether the unit counters the
    // enemy's strongest unit of the type it fights best (green), without it
    // whether that enemy counters the unit (red); each only while fewer than
    // six of the player's other units of its type would do as well.
    bool checkMatchup(const gameAPI::Unit& unit, bool advantage);

private:
    VYXBattlefield* mVYX;
};

} // namespace battle::api
