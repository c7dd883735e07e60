// The medal model: its 24 kinds with their protocol numbers and slots, and
// one medal as far as a unit sees it (uid, kind, wearer). Main thread only;
// medals are shared by the inventory that holds them.
#pragma once

#include "sources/CommonApi/Units/Unit.h"
#include "sources/Context/Protocol/Proto/inventory.pb.h"

#include <cstdint>

namespace gameAPI {

class Medal {
public:
    // The 24 medal kinds.
    enum class Type : int {
        Num = 24,
    };

    Medal(uint32_t uid, Type type, uint32_t onUnitId) : mUID(uid), mType(type), mOnUnitId(onUnitId) {}

    uint32_t getUID() const { return mUID; }
    Type getType() const { return mType; }
    // The wearer's uid; 0 when nobody wears the medal.
    uint32_t getOnUnitId() const { return mOnUnitId; }
    Unit::MedalSlot getSlot() const { return getSlot(mType); }

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::MedalType typeToProto(Type type);
    // Attack kinds go to slot 1; defence kinds and invalid values to slot 0.
    static Unit::MedalSlot getSlot(Type type);

private:
    uint32_t mUID;
    Type mType;
    uint32_t mOnUnitId;
};

} // namespace gameAPI
