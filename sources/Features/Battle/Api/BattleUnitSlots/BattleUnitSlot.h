// One numbered place of a team on the battle field, holding a battle unit,
// a bare unit record, or nothing; and one cell of a grid mode. The
// battlefield's thread; a slot never owns its occupant.
#pragma once

#include "sources/CommonApi/Battle/battle_records.h"
#include "sources/Features/Battle/Api/BattleTypes.h"

#include <cstdint>

namespace battle::api {

class Battlefield;
class BattleUnit;

class BattleUnitSlot {
public:
    enum class State : int32_t { BattleUnit = 0, UnitRecord = 1, Empty = 2 };

    BattleUnitSlot() = default;
    BattleUnitSlot(int32_t index, float x, float y, Team team) : index(index), x(x), y(y), team(team) {}

    // Refused (with a report) while the slot holds a unit record; null empties it.
    void setBattleUnit(BattleUnit* unit);
    BattleUnit* getBattleUnit() const { return mState == State::BattleUnit ? mBattleUnit : nullptr; }
    // Refused (with a report) while the slot holds a battle unit; null empties it.
    void setUnit(const gameAPI::EquippedUnitWithState* record);
    // The record, or the record the battle unit was made from; null when empty.
    const gameAPI::EquippedUnitWithState* getUnit() const;
    // The occupant's unit; a shared invalid unit (name Num) when empty.
    const gameAPI::Unit& getUnitName() const;
    State getState() const { return mState; }

    int32_t index = 0;
    float x = 0;
    float y = 0;
    Team team = Team::Left;
    // Set and read by the modes; copied with the slot.
    int32_t value = 0;

private:
    State mState = State::Empty;
    BattleUnit* mBattleUnit = nullptr;
    const gameAPI::EquippedUnitWithState* mRecord = nullptr;
};

// One cell of a grid mode's field: where it is, who stands in it and the
// record of the unit it holds.
class GridSlot {
public:
    GridSlot(Battlefield* battlefield, int32_t column, int32_t row)
        : mBattlefield(battlefield), mColumn(column), mRow(row) {}

    BattleUnit* getBattleUnit() const { return mBattleUnit; }
    void setBattleUnit(BattleUnit* unit) { mBattleUnit = unit; }
    int32_t getColumn() const { return mColumn; }
    int32_t getRow() const { return mRow; }

    // Exchanges battle units, records and values (cells stay); each unit now
    // in a record moves to that record's cell and its battlefield is told.
    void swapContents(GridSlot& other);

    int32_t kind = 0;
    gameAPI::EquippedUnitWithState record;
    int32_t value = 0;

private:
    void placeUnit();

    Battlefield* mBattlefield;
    int32_t mColumn;
    int32_t mRow;
    BattleUnit* mBattleUnit = nullptr;
};

} // namespace battle::api
