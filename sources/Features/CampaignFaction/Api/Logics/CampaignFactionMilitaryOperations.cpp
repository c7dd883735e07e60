#include "sources/Features/CampaignFaction/Api/Logics/CampaignFactionMilitaryOperations.h"

#include "sources/CommonApi/proto_enum.h"

namespace campaign_faction::api {

proto_vantor::faction_campaign::MilitaryOperationType
CampaignFactionMilitaryOperations::typeToProto(Type type) {
    return static_cast<proto_vantor::faction_campaign::MilitaryOperationType>(
        VANTOR_ENUM_TO_PROTO(Type, type, Type::Num));
}

} // namespace campaign_faction::api
