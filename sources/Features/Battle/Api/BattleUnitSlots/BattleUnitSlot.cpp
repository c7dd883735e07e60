#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlot.h"

#include "TolmarEngine/native/core/prerequisites.h"
#include "sources/Features/Battle/Api/Battlefield.h"
#include "sources/Features/Battle/Api/Units/BattleUnit.h"

#include <utility>

namespace battle::api {

void BattleUnitSlot::setBattleUnit(BattleUnit* unit) {
    if (mState == State::UnitRecord) {
        TOLMAR_SOFT_ASSERT(!"Unit already set up");
        return;
    }
    mBattleUnit = unit;
    mState = unit ? State::BattleUnit : State::Empty;
}

void BattleUnitSlot::setUnit(const gameAPI::EquippedUnitWithState* record) {
    if (mState == State::BattleUnit) {
        TOLMAR_SOFT_ASSERT(!"Unit already set up");
        return;
    }
    mRecord = record;
    mState = record ? State::UnitRecord : State::Empty;
}

const gameAPI::EquippedUnitWithState* BattleUnitSlot::getUnit() const {
    switch (mState) {
    case State::UnitRecord:
        return mRecord;
    case State::BattleUnit:
        return &mBattleUnit->getUnitRecord();
    case State::Empty:
        break;
    }
    return nullptr;
}

const gameAPI::Unit& BattleUnitSlot::getUnitName() const {
    static const gameAPI::Unit invalid;
    const gameAPI::EquippedUnitWithState* record = getUnit();
    return record ? record->getUnit() : invalid;
}

void GridSlot::swapContents(GridSlot& other) {
    std::swap(mBattleUnit, other.mBattleUnit);
    std::swap(record, other.record);
    std::swap(value, other.value);
    placeUnit();
    other.placeUnit();
}

void GridSlot::placeUnit() {
    if (!mBattleUnit || !mBattlefield)
        return;
    const EventPoint cell = mBattlefield->getCellPosition(mColumn, mRow);
    mBattleUnit->setPosition(cell.x, cell.y);
    mBattlefield->onUnitChangedCell(*mBattleUnit, mColumn, mRow);
}

} // namespace battle::api
