#include "sources/CommonApi/Scientists/Scientist.h"

#include "sources/CommonApi/proto_enum.h"

#include <iterator>

namespace gameAPI {
namespace scientist {

constexpr const char* kNames[] = {"oshepkov", "kurchevsky", "langemak", "ermolieva", "larionov", "skinner",
                                  "browning", "christie",   "maxim",    "tuve",      "turing",   "turpin",
                                  "stokes",   "hobart",     "whittle",  "kramer",    "fiedler",  "gerlich"};
static_assert(std::size(kNames) == static_cast<size_t>(Scientist::Name::Num));

// Five each for the first three factions, three for the fourth.
Unit::Faction factionOf(int index) {
    if (index < 5)
        return Unit::Faction::Ussr;
    if (index < 10)
        return Unit::Faction::America;
    if (index < 15)
        return Unit::Faction::UnitedKingdom;
    return Unit::Faction::Germany;
}

} // namespace scientist

Unit::Faction Scientist::getFaction(Name name) {
    if (!VANTOR_CHECK_ENUM(Name, name, Name::Num))
        return Unit::Faction::Num;
    return scientist::factionOf(static_cast<int>(name));
}

const char* Scientist::nameToString(Name name) {
    return VANTOR_CHECK_ENUM(Name, name, Name::Num) ? scientist::kNames[static_cast<int>(name)] : "";
}

Scientist::Name Scientist::nameFromProto(int value) {
    // Checked before subtracting, so the lowest int cannot wrap.
    if (value < 1 || value > static_cast<int>(Name::Num)) {
        VANTOR_CHECK_ENUM(Name, value < 1 ? -1 : value - 1, Name::Num);
        return Name::Num;
    }
    return static_cast<Name>(value - 1);
}

int Scientist::nameToProto(Name name) {
    return VANTOR_ENUM_TO_PROTO(Name, name, Name::Num);
}

} // namespace gameAPI
