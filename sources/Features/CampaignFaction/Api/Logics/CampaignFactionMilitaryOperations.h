// The faction campaign's military operations: their kinds and protocol
// numbers and names. Any thread; plain values.
#pragma once

#include <cstdint>

namespace proto_vantor::faction_campaign {
enum MilitaryOperationType : int;
} // namespace proto_vantor::faction_campaign

namespace campaign_faction::api {

class CampaignFactionMilitaryOperations {
public:
    // Num (20) means none.
    enum class Type : uint32_t {
        Elninskaya,
        Stalingrad,
        Kurskaya,
        Bagration,
        VisloOderskaya,
        Weiss,
        Weser,
        Belgian,
        Massacre,
        Mercury,
        Torch,
        Husky,
        OmahaBeach,
        Dragoon,
        Veritable,
        Compass,
        Crusader,
        Lightfoot,
        Epsom,
        Plunder,
        Num,
    };

    // One higher; 0 after a report for a value outside the operations.
    static proto_vantor::faction_campaign::MilitaryOperationType typeToProto(Type type);
    // The name configurations and texts use ("omaha_beach"); "" after a
    // report for a value outside the operations.
    static const char* typeToString(Type type);
};

} // namespace campaign_faction::api
