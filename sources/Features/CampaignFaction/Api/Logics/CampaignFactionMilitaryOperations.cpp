#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"

#include "sources/CommonApi/proto_enum.h"

namespace campaign_faction::api {

proto_vantor::faction_campaign::MilitaryOperationType
CampaignFactionMilitaryOperations::typeToProto(Type type) {
    return static_cast<proto_vantor::faction_campaign::MilitaryOperationType>(
        VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

const char* CampaignFactionMilitaryOperations::typeToString(Type type) {
    static const char* const kNames[size_t(Type::Num)] = {
        "elninskaya", "stalingrad", "kurskaya", "bagration", "vislo_oderskaya", "weiss",       "weser",
        "belgian",    "massacre",   "mercury",  "torch",     "husky",           "omaha_beach", "dragoon",
        "veritable",  "compass",    "crusader", "lightfoot", "epsom",           "plunder"};
    return VANTOR_CHECK_ENUM(Type, type, Type::Num) ? kNames[size_t(type)] : "";
}

} // namespace campaign_faction::api
