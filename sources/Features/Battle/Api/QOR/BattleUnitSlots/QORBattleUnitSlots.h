// The rosters of a trench assault: seven slots a side holding the units each
// side brings (records, never battle units; those come from spawning during
// the battle). The battlefield's thread; the battlefield owns the keeper,
// the keeper its slots and the copies of units from outside the squads.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/RecordSlots.h"

#include <deque>

namespace battle::api {

class QORBattlefield;

class QORBattleUnitSlots : public RecordSlots {
public:
    explicit QORBattleUnitSlots(QORBattlefield* battlefield);

    // Seven empty slots a side: ids 1 to 7, y (j mod 3) × 50, x 0 on the
    // left and the road length on the right.
    void reset() override;
    // All seven filled, or as many filled as the squad has kinds (the
    // barricade not counted).
    bool isComplete(Team team) override;
    // The barricade is refused silently; an occupied slot is emptied first
    // without a word; a unit put in is told to the listeners.
    void setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) override;
    bool removeUnit(Team team, const gameAPI::Unit& unit) override;
    unsigned getPower(Team team) override;
    // Rosters stay as they are.
    void removeAllUnits(Team /*team*/) override {}
    bool hasEmptySlot(Team team) override;

private:
    // The team's squad record of the unit, else a full-health copy kept
    // until the next reset.
    const gameAPI::EquippedUnitWithState* _recordOf(Team team, const gameAPI::Unit& unit);

    QORBattlefield* mQOR;
    std::deque<gameAPI::EquippedUnitWithState> mOwnRecords;
};

} // namespace battle::api
