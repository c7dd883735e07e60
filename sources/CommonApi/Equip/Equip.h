// One piece of equipment as far as a unit sees it: its uid, the uid of the
// unit wearing it and the slot it fills. Main thread only; pieces are shared
// by the inventory that holds them.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

#include <cstdint>

namespace gameAPI {

class Equip {
public:
    Equip(uint32_t uid, uint32_t onUnitId, Unit::EquipSlot slot)
        : mUID(uid), mOnUnitId(onUnitId), mSlot(slot) {}

    uint32_t getUID() const { return mUID; }
    // The wearer's uid; 0 when nobody wears the piece.
    uint32_t getOnUnitId() const { return mOnUnitId; }
    Unit::EquipSlot getSlot() const { return mSlot; }

private:
    uint32_t mUID;
    uint32_t mOnUnitId;
    Unit::EquipSlot mSlot;
};

} // namespace gameAPI
