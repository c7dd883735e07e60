// The unit slots of both teams of a battle: built from the battle config's
// "slots_left" points (team Right mirrored along the road), and the
// operations every mode's slot keeper offers. The battlefield's thread; the
// battlefield owns the keeper, the keeper owns its slots, not their units.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"

#include <cstdint>
#include <vector>

namespace battle::api {

class Battlefield;

class BattleUnitSlotsBase {
public:
    explicit BattleUnitSlotsBase(Battlefield* battlefield) : mBattlefield(battlefield) {}
    virtual ~BattleUnitSlotsBase() = default;
    BattleUnitSlotsBase(const BattleUnitSlotsBase&) = delete;
    BattleUnitSlotsBase& operator=(const BattleUnitSlotsBase&) = delete;

    // Rebuilds the slots and places both squads' units by their formations.
    virtual void reset() = 0;
    // Some slot of the team holds a battle unit.
    virtual bool isComplete(Team team) = 0;
    // Takes the slot's battle unit off the field, then with a unit creates
    // its battle unit in the slot.
    virtual void setUnit(Team team, BattleUnitSlot& slot, const gameAPI::Unit* unit) = 0;
    // setUnit on the first slot without a battle unit; false when none is free.
    virtual bool addUnit(Team team, const gameAPI::Unit* unit) = 0;
    virtual BattleUnitSlot* findSlotOfUnit(Team team, const gameAPI::Unit& unit) = 0;
    virtual bool removeUnit(Team team, const gameAPI::Unit& unit) = 0;
    // One (unit uid << 32 | slot index) per filled Left slot, in slot order.
    virtual std::vector<uint64_t> getFormation() = 0;
    virtual unsigned getPower(Team team) = 0;
    virtual void removeAllUnits(Team team) = 0;
    virtual bool hasEmptySlot(Team team) = 0;

    // Team Left or Right; any other value a shared empty list.
    std::vector<BattleUnitSlot>& getSlots(Team team);
    const std::vector<BattleUnitSlot>& getSlots(Team team) const;
    // The team's slot with that index, or null.
    BattleUnitSlot* findSlot(Team team, int index);
    // Some slot of the team holds a battle unit.
    bool hasBattleUnits(Team team) const;
    // Every slot of the team holds a battle unit; false without slots.
    bool isFull(Team team) const;

protected:
    // Both teams' slots, empty, from config 10's "slots_left"; Right's x is
    // the road length minus Left's.
    void _createSlots();

    Battlefield* mBattlefield;
    std::vector<BattleUnitSlot> mSlotsLeft;
    std::vector<BattleUnitSlot> mSlotsRight;
};

} // namespace battle::api
