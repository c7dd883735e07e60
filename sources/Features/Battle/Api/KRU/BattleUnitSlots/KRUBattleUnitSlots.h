// The formation slots of both teams of a squad battle: putting a unit into a
// slot creates its battle unit at once through the battlefield, taking it
// out deletes it, so the squads stand on the field from init on. The
// battlefield's thread; the battlefield owns the keeper and the units.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"

namespace battle::api {

class KRUBattlefield;

class KRUBattleUnitSlots : public BattleUnitSlotsBase {
public:
    explicit KRUBattleUnitSlots(KRUBattlefield* battlefield);

    // Rebuilds both teams' slots and fills them from the squads' formations,
    // entry by entry; an entry naming a missing slot or unit is skipped.
    void reset() override;
    bool isComplete(Team team) override;
    // A unit of the battle's squad keeps its state (health, worn items);
    // another one comes at full health.
    void setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) override;
    bool addUnit(Team team, const gameAPI::Unit* unit) override;
    BattleUnitSlot* findSlotOfUnit(Team team, const gameAPI::Unit& unit) override;
    bool removeUnit(Team team, const gameAPI::Unit& unit) override;
    std::vector<uint64_t> getFormation() override;
    unsigned getPower(Team team) override;
    void removeAllUnits(Team team) override;
    bool hasEmptySlot(Team team) override;
    // Exchanges the left squad's units of two slots (an empty side makes it a
    // move), re-creating their battle units, and sends engine event 268.
    void swapUnits(BattleUnitSlot& first, BattleUnitSlot& second);

private:
    // The left squad's unit whose uid the slot's battle unit carries, or null.
    const gameAPI::Unit* _leftSquadUnitIn(const BattleUnitSlot& slot) const;

    KRUBattlefield* mKRU;
};

} // namespace battle::api
