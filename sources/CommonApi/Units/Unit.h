// The unit model's enumerations and their protocol numbers. Any thread;
// plain values.
#pragma once

#include "sources/Context/Protocol/Proto/units.pb.h"

namespace gameAPI {

class Unit {
public:
    // Only the first four are playable.
    enum class Faction : int {
        Ussr = 0,
        America = 1,
        UnitedKingdom = 2,
        Germany = 3,
        None = 4,
        Random = 5,
        Num = 6,
    };

    // The unit kinds.
    enum class Name : int {
        Num = 78,
    };

    enum class Type : int {
        Infantry = 0,
        Tank = 1,
        Artillery = 2,
        Num = 3,
    };

    // The researchable and boostable parameters.
    enum class Attribute : int {
        Num = 28,
    };

    // Each is the game value + 1; an invalid value is reported and gives 0.
    static proto_vantor::Faction factionToProto(Faction faction);
    static proto_vantor::UnitType nameToProto(Name name);
    static proto_vantor::UnitClass typeToProto(Type type);
    static proto_vantor::Parameter attributeToProto(Attribute attribute);
};

} // namespace gameAPI
