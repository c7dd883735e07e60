// The scientists of the science journal: their names (config keys, and in
// capitals the localization and protocol names), factions and protocol
// numbers. Any thread; the texts are static.
#pragma once

#include "sources/CommonApi/Units/Unit.h"

namespace gameAPI {

class Scientist {
public:
    enum class Name : int {
        Oshepkov,
        Kurchevsky,
        Langemak,
        Ermolieva,
        Larionov,
        Skinner,
        Browning,
        Christie,
        Maxim,
        Tuve,
        Turing,
        Turpin,
        Stokes,
        Hobart,
        Whittle,
        Kramer,
        Fiedler,
        Gerlich,
        Num,
    };

    // An invalid name is reported and gives Faction::Num.
    static Unit::Faction getFaction(Name name);
    // An invalid name is reported and gives "".
    static const char* nameToString(Name name);
    // Protocol numbers are one higher, 0 being "not set"; a value that does
    // not fit is reported and gives Num (from) or 0 (to).
    static Name nameFromProto(int value);
    static int nameToProto(Name name);
};

} // namespace gameAPI
