// The war base's buildings: their kinds and the kinds' protocol numbers.
// Any thread; plain values.
#pragma once

#include "sources/Context/Protocol/Proto/war_base.pb.h"

namespace war_base::api {

class Building {
public:
    // The 11 kinds, headquarters first.
    enum class Type : int {
        Headquarters = 0,
        Num = 11,
    };

    // The kind + 1; an invalid kind is reported and gives 0.
    static proto_vantor::BuildingType typeToProto(Type type);
};

} // namespace war_base::api
