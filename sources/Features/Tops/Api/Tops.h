// The leaderboards' kinds and their protocol numbers. Any thread; plain
// values.
#pragma once

#include "sources/Context/Protocol/Proto/tops.pb.h"

namespace tops::api {

class Tops {
public:
    // The 19 leaderboards, from campaign progress to the German commanders'
    // power.
    enum class TopType : int {
        Num = 19,
    };

    // The game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::TopType typeToProto(TopType type);
};

} // namespace tops::api
