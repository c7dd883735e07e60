// The slot keeper of the modes whose slots hold squad records rather than
// battle units (VYX, the trench assault, base defence): finding, adding and
// listing the records; each mode says how a record goes in and whom it
// tells. The battlefield's thread; the slots do not own the records.
#pragma once

#include "sources/Features/Battle/Api/BattleUnitSlots/BattleUnitSlotsBase.h"

namespace battle::api {

class RecordSlots : public BattleUnitSlotsBase {
public:
    using BattleUnitSlotsBase::BattleUnitSlotsBase;

    // The unit of the record a slot holds, or null.
    static const gameAPI::Unit* unitIn(const BattleUnitSlot& slot);

    // Into the first slot without a unit; false when every slot holds one.
    bool addUnit(Team team, const gameAPI::Unit* unit) override;
    // The first slot holding a unit of the same uid.
    BattleUnitSlot* findSlotOfUnit(Team team, const gameAPI::Unit& unit) override;
    // Left's (unit uid << 32 | slot id), in slot order.
    std::vector<uint64_t> getFormation() override;
};

} // namespace battle::api
