#include "sources/Services/gdpr/gdpr_protocol.h"

#include "sources/Context/Protocol/Proto/gdpr.pb.h"
#include "sources/Context/Protocol/Proto/user_actions.pb.h"
#include "sources/Context/Protocol/protocol_private.h"

namespace gdpr::api::protocol {

namespace game = gameAPI::protocol;

proto_vantor::SeeGDPR* action_seeGDPR() {
    proto_vantor::SeeGDPR* seen =
        game::createOwnerUserAction()->mutable_uncategorized_actions()->mutable_see_gdpr();
    seen->set_any_int(1);
    return seen;
}

uint32_t request_acceptAgreements(AcceptCallback callback, const std::vector<std::string>& agreementIds,
                                  uint32_t shownTime) {
    proto_vantor::GdprAgreementAcceptRequest request;
    for (const std::string& id : agreementIds)
        request.add_gdpr_ids(id);
    request.set_showed_datetime(shownTime);
    // The server takes this path without the leading slash.
    return game::_request<proto_vantor::GdprAgreementAcceptResponse>(
        std::move(callback), "proto_gs_api/gdpr/accept_gdpr_agreements", request,
        game::InputPolicy::BlockInput, true);
}

} // namespace gdpr::api::protocol
