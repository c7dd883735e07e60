// The medal model's kinds and their protocol numbers. Any thread; plain
// values.
#pragma once

#include "sources/Context/Protocol/Proto/inventory.pb.h"

namespace gameAPI {

class Medal {
public:
    // The 24 medal kinds.
    enum class Type : int {
        Num = 24,
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::MedalType typeToProto(Type type);
};

} // namespace gameAPI
